// The record layer: units, free-form and fixed-column records, the error report.
//
// Every operation is plain unless it takes `Handling::end`: a plain operation returns only
// on success, any failure ends the program through the error report (exit status 4).
// A read with end handling returns what it met instead (the end of the file, a malformed
// free-form value, an invalid fixed-column field); after a bad record the rest of that
// record has been skipped.
#pragma once
#include "error_numbers.h"
#include "format.h"
#include "item.h"
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rio {

constexpr int CONSOLE = 0; // the console pair: standard output to write, standard input to read
constexpr int MAX_UNIT = 10;

enum class Handling { plain, end };

// The statement an operation stands in, for the error report: taken at the call site as a
// default argument (std::source_location is not available to every compiler used here).
class Where {
  public:
    static constexpr Where current(unsigned line = __builtin_LINE(),
                                   const char *file = __builtin_FILE()) {
        return Where(line, file);
    }
    constexpr unsigned line() const { return line_; }
    constexpr const char *file_name() const { return file_; }

  private:
    constexpr Where(unsigned line, const char *file) : line_(line), file_(file) {}
    unsigned line_;
    const char *file_;
};

// What a read met, as an I/O runtime's IOSTAT: the error number of its failure, end_of_file
// at the end of the file, ok (0) when it succeeded. Tested as a condition it is true when
// the read succeeded. Plain reads return only when it is ok.
struct Iostat {
    int code = ok;
    constexpr explicit operator bool() const { return code == ok; }
    friend constexpr bool operator==(Iostat s, int err) { return s.code == err; }
};

// Free-form record with the items.
void write_list(int unit, std::initializer_list<Item> items, Where at = Where::current());
// Free-form read of the targets; an empty list reads exactly one line.
Iostat read_list(int unit, std::initializer_list<Target> targets, Handling h = Handling::plain,
                 Where at = Where::current());

// A plain console read of the name of a file that the program then only reads, free-form
// or under fmt. While a person types at a terminal, a name that names no existing file (or
// a directory) is refused and asked again, so that a typo neither makes an empty file nor ends the
// run; `other` is an answer that names no file and is taken as it is (a choice of the keyboard,
// say). Through pipes and files it is the read alone.
void read_file_name(Target name, std::string_view other, Where at = Where::current());
void read_file_name(const Format &fmt, Target name, Where at = Where::current());

// Fixed-column record under a record format.
void write_fmt(int unit, const Format &fmt, std::initializer_list<Item> items,
               Where at = Where::current());
// The same record to two units (the console and a file, say), edited once: each unit ends
// it by its own convention, the first unit before the second.
void write_fmt_both(int unit, int also, const Format &fmt, std::initializer_list<Item> items,
                    Where at = Where::current());
Iostat read_fmt(int unit, const Format &fmt, std::initializer_list<Target> targets,
                Handling h = Handling::plain, Where at = Where::current());

// True when the unit has no record left: its next read meets the end of the file. Lets a
// loop stop before a read.
bool at_end(int unit);
// Records read on a file unit since its connection or its last rewind, the record a read
// stopped in counted once it is left.
long records_read(int unit);

// Connect without status: an existing file is opened for reading and writing (reading
// only when it cannot be written), a missing file is created empty. The name runs from
// its first non-blank character to the next blank. Connecting a unit again to the file
// it already has (the same file on disk) keeps its position; another file closes the old
// one first.
void connect(int unit, std::string_view name, Where at = Where::current());
// What the layer does with a log, a file that a run writes afresh; the program chooses.
struct LogPolicy {
    // Just before the first write cuts a non-empty regular file, its old contents are kept
    // beside it as a numbered backup, name.~1~, name.~2~, ... (one more than the highest
    // number there, never over an existing file; beside the target of a symbolic link,
    // named after it). The backup is whole on the disk before the cut, or absent. A backup
    // that cannot be made is a failure, reported before anything of the file is lost.
    bool numbered_backup = false;
    // The run holds the open file while it runs: a run that finds it held by another ends
    // with the error report before anything else. No unit of the run reads the file.
    bool held = false;
};
// Connect without status, as connect, for a log kept by the policy.
void connect_log(int unit, std::string_view name, LogPolicy policy, Where at = Where::current());
// Connect with status old: the file must exist.
void connect_old(int unit, std::string_view name, Where at = Where::current());
// Connects a unit, for reading only, to a stream the caller opened (standard input, a
// pipe); the unit closes it as it closes its own files. name is the one its reports give.
void connect_stream(int unit, std::FILE *fp, std::string_view name, Where at = Where::current());
// Connects a unit for reading only to an existing file, as connect_stream does; false, the
// unit untouched, where the file cannot be opened (the programs beside eclipta say so and go
// on, where connect_old ends the run).
bool connect_existing(int unit, const std::string &path, std::string_view name,
                      Where at = Where::current());
void rewind(int unit, Where at = Where::current());
// Closes every unit, writing out pending output; ends the console line that is open.
void close_all(Where at = Where::current());

// From now on SIGINT, SIGTERM and SIGHUP end the run with status 128 + the signal, once
// every record the console has shown is whole in its file and nothing more; a second
// signal ends it at once. SIGPIPE is ignored: a console that goes away is a failed write.
void end_on_signals();

// The routine named in the error report while it runs. The caller's line is taken where
// the routine is entered from: give the routine a trailing `Where from = Where::current()`
// parameter and pass it here.
class Routine {
  public:
    Routine(const char *name, Where from);
    ~Routine();
    Routine(const Routine &) = delete;
    Routine &operator=(const Routine &) = delete;
};

// Ends the program with the error report for err (exit status 4); unit < 0 for a failure
// on no unit.
[[noreturn]] void report(int err, int unit, Where at);
// The same for a failure on a unit outside any record (connecting, rewinding, closing).
[[noreturn]] void report_file(int err, int unit, Where at);
// Either, as in_record says.
[[noreturn]] void report_on(int err, int unit, bool in_record, Where at);

} // namespace rio
