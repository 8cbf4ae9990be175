// The search of "starcomp" and the estimates after it (choice 12). The fuzz bytes are the
// estimate answers, up to a line "%%", then the file "starcomp". The first date is a plain
// read and is given whole; the estimate and next-time answers are reads with end handling
// and take the fuzz bytes as they come.
#include "fuzz_support.h"
#include "lightcurve/choices.h"
#include "lightcurve/estimates.h"
#include "recordio/recordio.h"
#include <string>

namespace {

// the search alone, from the first record, for a star of each kind of name
const char *const WORDS[][2] = {{"KO", "Aql"}, {"V505", "Sgr"}, {"", ""}, {"a", "b"}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::size_t cut = bytes.find("%%\n");
    std::string_view answers =
        cut == std::string_view::npos ? std::string_view() : bytes.substr(0, cut);
    std::string_view file = cut == std::string_view::npos ? bytes : bytes.substr(cut + 3);
    fuzz::put_file("starcomp", file);

    rio::connect(1, "oc.out");
    rio::connect(2, "oc.out");
    rio::connect(3, "oc.out");
    Ephemeris star;
    star.name = rio::make_text<14>("KO Aql");
    star.nameWord1 = rio::make_text<14>("KO");
    star.nameWord2 = rio::make_text<14>("Aql");
    star.RArad = 5.1234;
    star.DECrad = 0.024;
    rio::Text<60> comment{};
    fuzz::console_answers("2000 1 1.5 20 15 0\n" + std::string(answers));
    choice_estimates(star, comment);

    const std::size_t entries = fuzz::split_lines(file).size();
    for (const auto &w : WORDS) {
        star.nameWord1 = rio::make_text<14>(w[0]);
        star.nameWord2 = rio::make_text<14>(w[1]);
        ComparisonTable table{};
        std::int32_t status = -1;
        rio::connect(4, "starcomp");
        rio::rewind(4);
        search_starcomp(star, table, status);
        if (status != starcomp_found && status != starcomp_missing && status != starcomp_unreadable)
            fuzz::fail("the search ended without its outcome");
        if (status != starcomp_missing && entries == 0)
            fuzz::fail("a star found in an empty file");
    }
    fuzz::end_session();
    fuzz::check_records("oc.out");
    return 0;
}
