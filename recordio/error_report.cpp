// The error report: every unit closed and flushed, the message with the unit's file,
// record and position, the routine and its callers, then exit status 4.
#include "error_numbers.h"
#include "recordio.h"
#include "units.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rio {

void end_console_line();

namespace {

struct Frame {
    const char *routine;
    unsigned line; // where the routine called the next one down
    const char *file;
};

constexpr int MAX_FRAMES = 16;
Frame frames[MAX_FRAMES];
int depth = 0;

const char *base_name(const char *path) {
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Writes text to standard error in lines of at most 80 characters, broken at blanks.
void emit(const char *text) {
    int len = static_cast<int>(std::strlen(text));
    int start = 0;
    while (len - start > 80) {
        int cut = start + 80;
        while (cut > start && text[cut] != ' ')
            --cut;
        if (cut == start)
            cut = start + 80;
        std::fwrite(text + start, 1, static_cast<std::size_t>(cut - start), stderr);
        std::fputc('\n', stderr);
        start = cut;
    }
    std::fwrite(text + start, 1, static_cast<std::size_t>(len - start), stderr);
    std::fputc('\n', stderr);
}

} // namespace

Routine::Routine(const char *name, Where from) {
    if (depth > 0) {
        frames[depth - 1].line = from.line();
        frames[depth - 1].file = base_name(from.file_name());
    }
    if (depth < MAX_FRAMES)
        frames[depth] = {name, 0, ""};
    ++depth;
}

Routine::~Routine() { --depth; }

void report(int err, int unit, Where at) { report_on(err, unit, true, at); }

void report_file(int err, int unit, Where at) { report_on(err, unit, false, at); }

void report_on(int err, int unit, bool in_record, Where at) {
    static bool reporting = false;
    if (reporting)
        std::_Exit(4);
    reporting = true;
    units::busy = units::busy + 1; // a signal from here on is only noted: the report ends the run

    // what the unit was doing, taken before the units are closed
    char where_unit[160] = "";
    if (unit >= 0 && unit <= MAX_UNIT) {
        units::Unit *u = unit == CONSOLE ? nullptr : units::file_unit(unit);
        int n = unit == CONSOLE
                    ? std::snprintf(where_unit, sizeof where_unit, ", File=*, Unit=*")
                    : std::snprintf(where_unit, sizeof where_unit, ", File=%s, Unit=%d", u->name, unit);
        if (in_record && n > 0) {
            const units::Unit &r = unit == CONSOLE ? units::console_in() : *u;
            std::snprintf(where_unit + n, sizeof where_unit - n, ", Record=%ld, Position=%d", r.records + 1,
                          r.last == units::Last::writing ? r.out_col : r.in_col);
        }
    }
    units::close_quietly();
    end_console_line();

    static char line[512];
    // the system's reason and what the user can do, after the error's own text
    char why[256] = "";
    bool system_failure = err == cannot_create || err == too_many_files || err == no_directory ||
                          err == access_denied || err == write_failed || err == backup_failed;
    int reason = system_failure ? units::reason : 0;
    const char *hint = error_hint(err, reason);
    int n = 0;
    if (reason)
        n = std::snprintf(why, sizeof why, " (%s)", std::strerror(reason));
    else if (err == write_failed)
        n = std::snprintf(why, sizeof why, " (device full or failing)");
    if (*hint && n >= 0 && n < static_cast<int>(sizeof why))
        std::snprintf(why + n, sizeof why - n, "; %s", hint);
    std::snprintf(line, sizeof line, "Error %d: %s%s%s", err, error_text(err), why, where_unit);
    emit(line);
    const char *routine = depth > 0 && depth <= MAX_FRAMES ? frames[depth - 1].routine : "OMINUSC";
    std::snprintf(line, sizeof line, " in %s at line %u (%s)", routine, at.line(), base_name(at.file_name()));
    emit(line);
    for (int i = (depth < MAX_FRAMES ? depth : MAX_FRAMES) - 2; i >= 0; --i) {
        std::snprintf(line, sizeof line, "Called by %s at line %u (%s)", frames[i].routine, frames[i].line,
                      frames[i].file);
        emit(line);
    }
    std::fflush(stderr);
    std::_Exit(4);
}

} // namespace rio
