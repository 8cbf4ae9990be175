// The reading of observation files in each of the four layouts of choice 5, with the
// reductions and the linear correction after them: the fuzz bytes choose the ephemeris and
// are the file. The data reads have end handling; the header records of layouts 2 and 3
// are plain reads, so a file too short for them is only given to layouts 0 and 1 (the
// dialogue fuzzer drives the short ones through the program).
#include "ephemeris/choices.h"
#include "fuzz_support.h"
#include "recordio/recordio.h"
#include <string>

namespace {

constexpr double PERIODS[] = {1.0, 0.5, 2.1, 0.37, 1e-6, 1e6, -1.0, 0.0};
constexpr double QS[] = {0.0, 1e-9, -2.5e-7, 3e-3};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    fuzz::Bytes in{data, size};
    Ephemeris star;
    star.name = rio::make_text<14>("KO Aql");
    star.P = PERIODS[in.byte() % 8];
    star.q = QS[in.byte() % 4];
    star.M0 = 2450000.0 + double(std::int16_t(in.u32() & 0xffff)) / 16;
    const std::string_view file = in.rest();
    fuzz::put_file("obs.dat", file);
    const std::size_t lines = fuzz::split_lines(file).size();

    rio::connect(1, "oc.out");
    rio::connect(2, "oc.out");
    rio::connect(3, "oc.out");
    double Mlast = 0;
    rio::Text<14> fileName{};
    for (int layout = 0; layout < 4; ++layout) {
        if ((layout == 2 && lines < 1) || (layout == 3 && lines < 2))
            continue;
        // the menu head, then choice 5 with the file, the layout and "t" to the question
        rio::rewind(2);
        rio::rewind(3);
        fuzz::console_answers("obs.dat\n" + std::to_string(layout) + "\nt\n");
        choice_oc(star, Mlast, fileName);
    }
    fuzz::end_session();
    fuzz::check_records("oc.out");
    return 0;
}
