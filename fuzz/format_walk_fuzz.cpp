// Record formats of any text: the parser either accepts a format or names its error, and
// the walk of an accepted one over fuzz items hands out fields of their exact widths
// (checked against the independent editor: F under any scale factor, E under 1P), stops
// when the items are used up, and reverts or fails as the rules say.
#include "fuzz_support.h"
#include "oracle.h"
#include "recordio/error_numbers.h"
#include "recordio/field_edit.h"
#include "recordio/format.h"
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int ITEMS_MAX = 24;
char text_buf[ITEMS_MAX][64];
char format_text[256];
char field[rio::FIELD_MAX];

// The walk repeats groups: formats whose nested group counts multiply beyond this would
// only spend the run's time (the programs' formats are constants far below it).
constexpr long WORK_MAX = 2000;

bool bounded(const rio::Format &f) {
    long product = 1;
    long stack[rio::FORMAT_DEPTH_MAX + 1];
    int depth = 0;
    for (int i = 0; i < f.size(); ++i) {
        const rio::Node &n = f.node(i);
        if (n.op == rio::Op::open) {
            stack[depth++] = product;
            product *= n.rep;
            if (product > WORK_MAX)
                return false;
        } else if (n.op == rio::Op::close) {
            product = stack[--depth];
        }
    }
    return true;
}

rio::Item make_item(fuzz::Bytes &in, int slot) {
    switch (in.byte() % 5) {
    case 0: {
        int len = in.byte() % 64;
        for (int i = 0; i < len; ++i)
            text_buf[slot][i] = char(in.byte());
        return rio::Item(std::string_view(text_buf[slot], std::size_t(len)));
    }
    case 1:
        return rio::Item(std::int32_t(in.u32()));
    case 2: {
        std::uint32_t bits = in.u32();
        float x;
        std::memcpy(&x, &bits, sizeof x);
        return rio::Item(x);
    }
    case 3:
        return rio::Item(double(std::int64_t(in.u64())) / std::pow(10.0, in.byte() % 30));
    default: {
        // 53 bits of mantissa anywhere from 2^-20 to 2^90: whole parts past 2^53, 2^63, 2^64
        const std::int64_t m = std::int64_t(in.u64()) >> 11;
        return rio::Item(std::ldexp(double(m), int(in.byte() % 110) - 73));
    }
    }
}

void check_field(const rio::DataEdit &e, const rio::Item &it) {
    int w = 0;
    int err = rio::edit_field(e, it, field, w);
    if (err == rio::format_item_kind) {
        if ((e.letter == 'A') == (it.kind == rio::Kind::text))
            fuzz::fail("an item refused by a descriptor of its kind");
        return;
    }
    if (err == rio::format_syntax && e.letter == 'A' && e.w < 0)
        return; // A without width: the statement puts the text itself
    if (err != rio::ok)
        fuzz::fail("an unexpected error from the field editor");
    if (w != e.w)
        fuzz::fail("a field of another width than its descriptor");
    const std::string got(field, std::size_t(w));
    if (got.find_first_of("\r\n") != std::string::npos && e.letter != 'A')
        fuzz::fail("a line end inside a number field");
    if (e.letter == 'A' || (it.kind != rio::Kind::int32 && !std::isfinite(it.x)))
        return;
    double x = it.kind == rio::Kind::int32 ? double(it.i) : it.x;
    int sig = it.kind == rio::Kind::int32 ? 99 : it.kind == rio::Kind::single ? 7 : 16;
    std::string want;
    if (e.letter == 'F')
        want = oracle::edit_f(x, sig, e.w, e.d, e.k);
    else if (e.letter == 'E' && e.k == 1)
        want = oracle::edit_e1p(x, sig, e.w, e.d);
    else if (e.letter == 'I' && it.kind == rio::Kind::int32)
        want = oracle::edit_i(x, e.w);
    else if (e.letter == 'I' && std::fabs(x) < 2147483648.0)
        want = oracle::edit_i(std::trunc(x), e.w);
    else
        return;
    if (got != want)
        fuzz::fail("a field edited wrongly:", got + " want " + want + " under " + format_text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    // the format text runs to the first NUL byte; the items follow it
    std::size_t len = 0;
    while (len < size && data[len] != 0 && len + 1 < sizeof format_text)
        ++len;
    std::memcpy(format_text, data, len);
    format_text[len] = '\0';
    fuzz::Bytes in{data + (len < size ? len + 1 : len), len < size ? size - len - 1 : 0};

    const rio::Format f(format_text);
    if (!f.valid()) {
        if (f.error() != rio::format_syntax && f.error() != rio::format_nesting)
            fuzz::fail("a format refused with an unknown error");
        return 0;
    }
    if (!bounded(f))
        return 0;

    const int count = in.byte() % ITEMS_MAX;
    rio::FormatWalker walk(f);
    int used = 0, records = 1;
    long steps = 0;
    for (;;) {
        if (++steps > WORK_MAX * (f.size() + 1) * (count + 1))
            fuzz::fail("the walk does not end:", format_text);
        rio::Step s = walk.next(used < count);
        if (s.kind == rio::Step::done) {
            if (used != count)
                fuzz::fail("the walk stopped with items left");
            break;
        }
        if (s.kind == rio::Step::error) {
            if (s.n != rio::format_no_data && s.n != rio::format_scale)
                fuzz::fail("the walk failed with an unknown error");
            if (s.n == rio::format_scale && (s.edit.letter != 0 && s.edit.letter != 'E'))
                fuzz::fail("a scale factor refused outside an E field");
            break;
        }
        if (s.kind == rio::Step::next_record) {
            // a new record only when the format is used up with items left
            if (used == count)
                fuzz::fail("a new record after the last item");
            ++records;
            continue;
        }
        if (s.kind == rio::Step::skip && s.n < 0)
            fuzz::fail("a column move to the left");
        if (s.kind != rio::Step::data)
            continue;
        if (used == count)
            fuzz::fail("a field handed out with no item left");
        rio::Item it = make_item(in, used);
        ++used;
        if (s.edit.letter == 'E' && !(-s.edit.d < s.edit.k && s.edit.k < s.edit.d + 2))
            fuzz::fail("an E field with its scale factor out of range");
        check_field(s.edit, it);
    }
    // each record holds at least one item
    if (records > count + 1)
        fuzz::fail("more records than items");
    return 0;
}
