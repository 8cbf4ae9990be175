// Input records, read as a stream one character at a time, so a line may be of any length.
// A line ends at a CR, which takes the byte after it along (normally the LF), and also at
// a lone LF; a last line without a line end is still a whole line.
#include "console.h"
#include "error_numbers.h"
#include "look_ahead.h"
#include "record.h"
#include "recordio.h"
#include "units.h"
#include <unistd.h>

namespace rio::units {

Unit &console_input() {
    Unit &u = console_in();
    if (!u.connected) {
        u.connected = true;
        u.fp = console::input(); // standard input, or its edited lines at a terminal
        std::snprintf(u.name, sizeof u.name, "%s", "stdin");
    }
    return u;
}

} // namespace rio::units

namespace rio::rec {

using units::Unit;

void load_other(Unit &u, int c) {
    u.loaded = true;
    u.after_cr = false;
    if (c == EOF) {
        u.loaded_raw = 0;
        // the last line without a line end ends here
        u.cur = u.line_has_chars ? LINE_END : END_OF_FILE;
        return;
    }
    u.loaded_raw = 1;
    if (c == '\r') {
        u.cur = LINE_END;
        u.after_cr = true;
    } else if (c == '\n') {
        u.cur = LINE_END;
    } else {
        u.cur = c;
        u.line_has_chars = true;
    }
}

void step_line_end(Unit &u) {
    if (u.after_cr)
        (void)next_byte(u); // the byte after a CR belongs to the line end
    u.line_has_chars = false;
    u.in_col = 0;
    ++u.records;
    u.loaded = false;
}

int peek(int unit) {
    return peek(units::in_unit(unit));
}

void advance(int unit) {
    advance(units::in_unit(unit));
}

int begin_in(int unit) {
    Unit &u = units::in_unit(unit);
    if (!u.connected || !u.fp)
        return not_connected;
    if (unit == CONSOLE) {
        // everything written so far reaches its file before the program waits
        int failed = 0;
        if (int err = units::flush_files(failed))
            report(err, failed, Where::current());
        units::owed = 0; // no file record follows a prompt: a signal now ends the run
        units::act_on_signal();
    } else {
        if (u.reads_log || u.is_log) // told where the file was named
            report_file(reading_log, unit, Where::current(u.named_line, u.named_file));
        if (u.last == units::Last::writing) {
            if (int err = units::hand_on(u))
                report_file(err, unit, Where::current());
            // reads go on where the writes left the descriptor
            std::fseek(u.fp, ::lseek(u.fd, 0, SEEK_CUR), SEEK_SET);
        }
    }
    u.last = units::Last::reading;
    if (u.eof)
        return end_of_file;
    if (peek(unit) == END_OF_FILE) {
        u.eof = true;
        return end_of_file;
    }
    u.in_col = 0;
    return ok;
}

int get(int unit) {
    Unit &u = units::in_unit(unit);
    int c = peek(u);
    if (c == LINE_END || c == END_OF_FILE)
        return ' ';
    advance(u);
    return c;
}

void end_in(int unit) {
    Unit &u = units::in_unit(unit);
    if (!u.connected || !u.fp)
        return; // no record was begun
    for (;;) {
        int c = peek(u);
        if (c == END_OF_FILE)
            return;
        advance(u);
        if (c == LINE_END)
            return;
    }
}

int next_line(int unit) {
    end_in(unit);
    return begin_in(unit);
}

} // namespace rio::rec

namespace rio {

bool at_end(int unit) {
    units::Unit *u = unit == CONSOLE ? nullptr : units::file_unit(unit);
    if (!u || !u->connected || !u->fp)
        return true;
    if (u->reads_log || u->is_log)
        report_file(reading_log, unit, Where::current(u->named_line, u->named_file));
    return u->eof || rec::peek(unit) == rec::END_OF_FILE;
}

long records_read(int unit) {
    units::Unit *u = unit == CONSOLE ? nullptr : units::file_unit(unit);
    return u ? u->records : 0;
}

} // namespace rio
