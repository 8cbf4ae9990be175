// The loading of an ephemeris file (choice 1, file path): the fuzz bytes are the file and
// the console answers with its name. Choice 1 reads the file with plain reads, which end
// the run on a bad file (the dialogue fuzzer drives that path); here the same reads with
// end handling come first, and choice 1 runs on the files they accept. The star loaded must
// be the name record's first 14 columns with q = 0, its echo a 74-column data record, and
// the block in the log must load again as the same block.
#include "fuzz_support.h"
#include "recordio/recordio.h"
#include "star/choices.h"
#include "star/name_record.h"
#include <string>

namespace {

constexpr int CHECK = 5; // a unit of the target's own

// The reads of choice 1 with end handling, on a unit of the target's own.
bool loads(const char *name, double &P, double &M0) {
    rio::Text<14> n{}, w1{}, w2{};
    double v[9];
    rio::connect(CHECK, name);
    rio::rewind(CHECK);
    using rio::Handling;
    return rio::read_fmt(CHECK, NAME_RECORD, {n}, Handling::end) && (rio::rewind(CHECK), true) &&
           rio::read_list(CHECK, {w1, w2}, Handling::end) &&
           rio::read_list(CHECK, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], P, M0},
                          Handling::end);
}

void start_up() {
    rio::connect(1, "oc.out");
    rio::connect(2, "oc.out");
    rio::connect(3, "oc.out");
}

void menu_head() {
    rio::rewind(2);
    rio::rewind(3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    fuzz::put_file("star.cat", bytes);
    double P = 0, M0 = 0;
    if (!loads("star.cat", P, M0)) {
        fuzz::end_session();
        return 0;
    }

    start_up();
    menu_head();
    Ephemeris star;
    star.q = 1.5e-9;
    rio::Text<14> fileName{};
    fuzz::console_answers("star.cat\n");
    choice_ephemeris(star, fileName);

    std::vector<std::string> lines = fuzz::split_lines(bytes);
    std::string first = lines.empty() ? std::string() : lines[0];
    first.resize(14, ' ');
    if (std::string(rio::view(star.name)) != first)
        fuzz::fail("the name is not the first 14 columns of the name record");
    if (star.q != 0 || !(star.P == P) || !(star.M0 == M0))
        fuzz::fail("the ephemeris differs from the values read");

    // the block copied out of the log loads again as the same block
    menu_head();
    rio::rewind(1);
    std::vector<std::string> log = fuzz::split_lines(fuzz::file("oc.out"));
    if (log.size() != 3 || log[0] != std::string(rio::view(star.name)) || log[1].size() != 74)
        fuzz::fail("the echo is not the name, a 74-column data record and the m0 record");
    double P2 = 0, M02 = 0;
    fuzz::put_file("copy.cat", log[0] + "\r\n" + log[1] + "\r\n");
    if (log[1].find('*') == std::string::npos && loads("copy.cat", P2, M02)) {
        menu_head();
        fuzz::console_answers("copy.cat\n");
        choice_ephemeris(star, fileName);
        menu_head();
        rio::rewind(1);
        std::vector<std::string> again = fuzz::split_lines(fuzz::file("oc.out"));
        if (again.size() != 3 || again[0] != log[0] || again[1] != log[1])
            fuzz::fail("the block does not load again as itself:", log[1]);
    }
    fuzz::end_session();
    fuzz::check_records("oc.out");
    return 0;
}
