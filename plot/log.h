// The records of a results log as eclipta and eclipta-lite write them, read back: the
// ephemeris blocks, the O-C and O-C2 lines of choice 5 with its counts and accepted
// corrections, and the folded lists of choice 9.
#pragma once
#include <istream>
#include <string>
#include <vector>

namespace plot {

// A star as the log names it: the ephemeris block before a record.
struct LoggedStar {
    std::string name = "star"; // the name record, trailing blanks removed
    double M0 = 0, P = 0, q = 0;
};

// One minimum of choice 5: its O-C line, and its O-C2 line when the ephemeris had q.
struct LoggedMinimum {
    double E = 0, oc = 0, Mobs = 0;
    bool has_oc2 = false;
    double E2 = 0, oc2 = 0;
    int line = 0;         // of its O-C line
    int last_line = 0;    // of the last line of its records
    bool lite = false;    // written by eclipta-lite: its line holds Mcalc, not Mobs
    bool damaged = false; // a line that could not be read: it counts, but is no point
};

// The log keeps no type: choice 5 reduces an undetermined minimum as a primary, so a
// whole epoch is a primary or an undetermined one, a half epoch a secondary.
enum class MinimumKind { primary, secondary, undetermined };
MinimumKind kind_of(const LoggedMinimum &m);
const char *kind_name(MinimumKind k);

// One visit of choice 5: the minima of one file (closed by its count record) or one
// minimum typed at the keyboard. eclipta-lite writes no count record: there a run of O-C
// lines with nothing else between them is taken for one file, a new run beginning where a
// minimum of the run comes again (the file read once more); a minimum typed right after
// a run cannot be told from it, and a note says so.
struct Visit {
    int number = 0; // 1, 2, ... in log order
    bool from_file = false;
    LoggedStar star;
    std::vector<LoggedMinimum> minima;
    int count = 0;                 // the count record of a file visit
    bool complete = true;          // false: a line of it was damaged, or the log ends inside it
    bool accepted = false;         // the correction was accepted: "nowy *.cat"
    double dP = 0, dM0 = 0, r = 0; // as logged when accepted
    LoggedStar corrected;          // the new ephemeris block
};

// One list of choice 9: the report values and the rows over the phases 0 to 2.
struct FoldRow {
    double converted = 0, brightness = 0, phase = 0, original = 0;
};
struct FoldList {
    int number = 0;
    int line = 0; // of its heading
    LoggedStar star;
    double Tmean = 0, E = 0, Mcalc = 0;
    int n = 0;
    std::vector<FoldRow> rows;
};

// A line that starts like one of these records but cannot be read as one, or where the
// log cannot tell what a record belongs to: its number and what was done.
struct Damage {
    int line = 0;
    std::string what;
};

struct Log {
    std::vector<Visit> visits;
    std::vector<FoldList> folds;
    std::vector<Damage> damaged;
    std::vector<Damage> notes;
};

// Reads a whole results log. A line ends at LF, CR LF or CR CR LF alike, or at a CR alone.
// Lines of other choices are passed over; damaged records are listed, and damage the
// visit they stand in only.
Log read_log(std::istream &in);

} // namespace plot
