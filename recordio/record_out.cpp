// Output records: built in the unit's record buffer, handed on whole at their end.
#include "console.h"
#include "error_numbers.h"
#include "record.h"
#include "recordio.h"
#include "units.h"
#include <cerrno>
#include <cstring>

namespace rio::rec {

using units::Unit;

void begin_out(int unit) {
    Unit &u = units::out_unit(unit);
    u.out_len = 0;
    u.out_col = 0;
}

int column(int unit) {
    return units::out_unit(unit).out_col;
}

void put(int unit, const char *s, int n) {
    units::put_chars(units::out_unit(unit), s, n);
}

void put(int unit, char c) {
    put(unit, &c, 1);
}

int end_out(int unit) {
    Unit &u = units::out_unit(unit);
    if (unit == CONSOLE) {
        static char screen[units::RECORD_MAX + 16];
        int n = console::carriage_prefix(u.out_len > 0 ? u.out[0] : ' ', screen);
        if (u.out_len > 1) {
            std::memcpy(screen + n, u.out + 1, static_cast<std::size_t>(u.out_len - 1));
            n += u.out_len - 1;
        }
        units::act_on_signal(); // the record before had no file record to wait for
        units::owed = 1;        // until this record's file record, if any, is written
        if (!console::show(screen, n)) {
            units::reason = errno;
            return write_failed;
        }
        return ok;
    }
    if (!u.connected)
        return not_connected;
    if (int err = units::start_writing(u))
        return err;
    int n = u.out_len + 2;
    units::busy = units::busy + 1;
    int err = u.written_len + n > units::WRITTEN_MAX ? units::hand_on(u) : ok;
    if (err == ok) {
        u.out[u.out_len] = '\r'; // RECORD_MAX leaves room for the line end
        u.out[u.out_len + 1] = '\n';
        std::memcpy(u.written + u.written_len, u.out, static_cast<std::size_t>(n));
        u.written_len += n;
        ++u.records;
    }
    units::busy = units::busy - 1;
    units::owed = 0;
    units::act_on_signal();
    return err;
}

} // namespace rio::rec
