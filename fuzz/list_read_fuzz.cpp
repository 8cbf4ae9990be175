// The free-form reader: a file of fuzz bytes read to its end, with end handling, into one
// of several lists of targets (every type the program reads, the lists it reads).
#include "fuzz_support.h"
#include "recordio/record.h"
#include "recordio/recordio.h"
#include <cstring>

namespace {

constexpr int UNIT = 2;

std::int32_t i1, i2;
float s1;
double x1, x15[15];
rio::Text<1> c1, c2, c3;
rio::Text<3> t3;
rio::Text<14> t14a, t14b;
rio::Text<60> t60;
rio::Text<300> t300; // longer than any value the reader keeps

template <std::size_t N> void no_line_ends(const rio::Text<N> &t) {
    if (std::memchr(t.data(), '\r', N) || std::memchr(t.data(), '\n', N))
        fuzz::fail("a line end inside a text value");
}

rio::Iostat read_once(int list) {
    using rio::Handling;
    switch (list) {
    case 0:
        return rio::read_list(UNIT, {i1, x1, s1, t14a}, Handling::end);
    case 1:
        return rio::read_list(UNIT, {c1, i1, c2, i2, c3, t60}, Handling::end);
    case 2:
        return rio::read_list(UNIT,
                              {x15[0], x15[1], x15[2], x15[3], x15[4], x15[5], x15[6], x15[7],
                               x15[8], x15[9], x15[10], x15[11], x15[12], x15[13], x15[14]},
                              Handling::end);
    case 3:
        return rio::read_list(UNIT, {t14a, t14b}, Handling::end);
    case 4:
        return rio::read_list(UNIT, {t300, t3, i1}, Handling::end);
    case 5:
        return rio::read_list(UNIT, {x1, s1}, Handling::end);
    default:
        return rio::read_list(UNIT, {}, Handling::end);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    fuzz::Bytes in{data, size};
    const int list = in.byte() % 7;
    const std::string_view text = in.rest();
    fuzz::put_file("list.in", text);
    const std::size_t lines = fuzz::split_lines(text).size();

    rio::connect(UNIT, "list.in");
    std::size_t reads = 0;
    for (;;) {
        ++reads;
        // every read takes at least one line, so the file ends within lines + 1 reads
        if (reads > lines + 1)
            fuzz::fail("a read took no line");
        bool ok = read_once(list) == rio::ok;
        no_line_ends(c1), no_line_ends(c2), no_line_ends(c3), no_line_ends(t3);
        no_line_ends(t14a), no_line_ends(t14b), no_line_ends(t60), no_line_ends(t300);
        if (!ok && rio::rec::peek(UNIT) == rio::rec::END_OF_FILE)
            break;
    }
    // a read with no targets takes exactly one line, an empty one too
    if (list == 6 && reads != lines + 1)
        fuzz::fail("an empty read did not take exactly one line");
    if (read_once(list))
        fuzz::fail("a read succeeded after the end of the file");
    fuzz::end_session();
    return 0;
}
