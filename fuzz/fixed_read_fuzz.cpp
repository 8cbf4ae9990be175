// The fixed-column reader under every input format of the programs: a file of fuzz bytes
// read to its end with end handling, each record checked against the columns of the line
// and an independent reading of the number fields.
#include "fuzz_support.h"
#include "oracle.h"
#include "recordio/record.h"
#include "recordio/recordio.h"
#include <string>

namespace {

constexpr int UNIT = 2;

constexpr rio::Format NAME_RECORD{"(12A)"};
constexpr rio::Format FILE_NAME{"(A)"};
constexpr rio::Format COMMENT{"(A60)"};
constexpr rio::Format MIN_RECORD{"(5X,F12.5,7X,3A,1X)"};
constexpr rio::Format OC_RECORD{"(7X,F12.5,30X,F8.3,1X)"};

// Columns from 0; a blank beyond the end of the line.
std::string columns(const std::string &line, std::size_t from, std::size_t n) {
    std::string s;
    for (std::size_t c = from; c < from + n; ++c)
        s += c < line.size() ? line[c] : ' ';
    return s;
}

template <std::size_t N> void expect_text(const rio::Text<N> &t, const std::string &want) {
    if (std::string(rio::view(t)) != want)
        fuzz::fail("a text field differs from its columns:", want);
}

// The number field of columns [from, from + w) under Fw.d: true when it is a number.
bool number(const std::string &line, std::size_t from, int w, int d, double &x) {
    std::string f = columns(line, from, w);
    return oracle::read_f(f.data(), w, d, x);
}

void expect_number(bool valid, double want, double got) {
    if (valid && !(want == got))
        fuzz::fail("a number field read wrongly");
}

// One record under format f; returns false at the end of the file.
bool read_record(int f, const std::vector<std::string> &lines, std::size_t &next) {
    using rio::Handling;
    const bool at_end = next == lines.size();
    const std::string line = at_end ? std::string() : lines[next];
    bool ok = false, valid = true;
    double x = 0, y = 0;
    if (f == 0) {
        rio::Text<14> name{};
        ok = rio::read_fmt(UNIT, NAME_RECORD, {name}, Handling::end) == rio::ok;
        if (ok)
            expect_text(name, columns(line, 0, 14));
    } else if (f == 1) {
        rio::Text<12> name{}; // the compact edition's name
        ok = rio::read_fmt(UNIT, NAME_RECORD, {name}, Handling::end) == rio::ok;
        if (ok)
            expect_text(name, columns(line, 0, 12));
    } else if (f == 2) {
        rio::Text<10> name{};
        ok = rio::read_fmt(UNIT, FILE_NAME, {name}, Handling::end) == rio::ok;
        if (ok)
            expect_text(name, columns(line, 0, 10));
    } else if (f == 3) {
        rio::Text<60> comment{};
        ok = rio::read_fmt(UNIT, COMMENT, {comment}, Handling::end) == rio::ok;
        if (ok)
            expect_text(comment, columns(line, 0, 60));
    } else if (f == 4) {
        rio::Text<3> type{};
        double Mobs = 0;
        ok = rio::read_fmt(UNIT, MIN_RECORD, {Mobs, type}, Handling::end) == rio::ok;
        valid = number(line, 5, 12, 5, x);
        expect_number(valid, x, Mobs);
        if (ok)
            expect_text(type, columns(line, 24, 3));
    } else {
        double Mobs = 0, epoch = 0;
        ok = rio::read_fmt(UNIT, OC_RECORD, {Mobs, epoch}, Handling::end) == rio::ok;
        bool first = number(line, 7, 12, 5, x);
        bool second = number(line, 49, 8, 3, y);
        valid = first && second;
        if (ok) {
            expect_number(true, x, Mobs);
            expect_number(true, y, epoch);
        }
    }
    if (at_end) {
        if (ok)
            fuzz::fail("a record read after the end of the file");
        return false;
    }
    if (ok != valid)
        fuzz::fail(ok ? "an invalid field was read" : "a valid record was refused:", line);
    ++next;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    fuzz::put_file("fixed.in", text);
    const std::vector<std::string> lines = fuzz::split_lines(text);
    rio::connect(UNIT, "fixed.in");
    for (int f = 0; f < 6; ++f) {
        rio::rewind(UNIT);
        std::size_t next = 0;
        while (read_record(f, lines, next)) {
        }
    }
    fuzz::end_session();
    return 0;
}
