// The error report: every unit closed and flushed, the message with the unit's file,
// record and position, the routine and its callers, then exit status 4.
#include "error_numbers.h"
#include "recordio.h"
#include "report_line.h"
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

} // namespace

Routine::Routine(const char *name, Where from) {
    if (depth > 0 && depth <= MAX_FRAMES) {
        frames[depth - 1].line = from.line();
        frames[depth - 1].file = base_name(from.file_name());
    }
    if (depth < MAX_FRAMES)
        frames[depth] = {name, 0, ""};
    ++depth;
}

Routine::~Routine() {
    --depth;
}

namespace {

// The unit's file and number, with the record and the position when in_record.
void place(int unit, bool in_record, char *where_unit, std::size_t size) {
    where_unit[0] = '\0';
    if (unit > MAX_UNIT) // a number that names no unit
        std::snprintf(where_unit, size, ", File=, Unit=%d", unit);
    if (unit >= 0 && unit <= MAX_UNIT) {
        units::Unit *u = unit == CONSOLE ? nullptr : units::file_unit(unit);
        int n = unit == CONSOLE
                    ? std::snprintf(where_unit, size, ", File=*, Unit=*")
                    : std::snprintf(where_unit, size, ", File=%s, Unit=%d", u->name, unit);
        if (in_record && n > 0) {
            const units::Unit &r = unit == CONSOLE ? units::console_in() : *u;
            std::size_t left = size - static_cast<std::size_t>(n);
            std::snprintf(where_unit + n, left, ", Record=%ld, Position=%d", r.records + 1,
                          r.last == units::Last::writing ? r.out_col : r.in_col);
        }
    }
}

// The first line of the report from its parts: the system's reason and what the user can
// do come after the error's own text.
void compose(int err, const char *where_unit, char *out, std::size_t size) {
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
    std::snprintf(out, size, "Error %d: %s%s%s", err, error_text(err), why, where_unit);
}

} // namespace

void report_line(int err, int unit, bool in_record, char *out, std::size_t size) {
    char where_unit[160];
    place(unit, in_record, where_unit, sizeof where_unit);
    compose(err, where_unit, out, size);
}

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

void report(int err, int unit, Where at) {
    report_on(err, unit, true, at);
}

void report_file(int err, int unit, Where at) {
    report_on(err, unit, false, at);
}

void report_on(int err, int unit, bool in_record, Where at) {
    static bool reporting = false;
    if (reporting)
        std::_Exit(4);
    reporting = true;
    units::busy = units::busy + 1; // a signal from here on is only noted: the report ends the run

    // what the unit was doing, taken before the units are closed
    char where_unit[160];
    place(unit, in_record, where_unit, sizeof where_unit);
    units::close_quietly();
    end_console_line();

    static char line[512];
    compose(err, where_unit, line, sizeof line);
    emit(line);
    // the routine that runs is known from its scope; outside any, only the statement
    if (depth > 0 && depth <= MAX_FRAMES)
        std::snprintf(line, sizeof line, " in %s at line %u (%s)", frames[depth - 1].routine,
                      at.line(), base_name(at.file_name()));
    else
        std::snprintf(line, sizeof line, " at line %u (%s)", at.line(), base_name(at.file_name()));
    emit(line);
    for (int i = (depth < MAX_FRAMES ? depth : MAX_FRAMES) - 2; i >= 0; --i) {
        std::snprintf(line, sizeof line, "Called by %s at line %u (%s)", frames[i].routine,
                      frames[i].line, frames[i].file);
        emit(line);
    }
    std::fflush(stderr);
    std::_Exit(4);
}

} // namespace rio
