// Output records: built in the unit's record buffer, handed on whole at their end.
#include "console.h"
#include "error_numbers.h"
#include "recordio.h"
#include "record.h"
#include "units.h"
#include <cstring>

namespace rio::console {
void show(const char *bytes, int n);
}

namespace rio::units {

Unit &out_unit(int unit) {
    if (unit == CONSOLE)
        return console_out();
    return *file_unit(unit);
}

} // namespace rio::units

namespace rio::rec {

using units::Unit;

void begin_out(int unit) {
    Unit &u = units::out_unit(unit);
    u.out_len = 0;
    u.out_col = 0;
}

int column(int unit) { return units::out_unit(unit).out_col; }

void move_to(int unit, int col) {
    Unit &u = units::out_unit(unit);
    u.out_col = col < 0 ? 0 : col;
}

void put(int unit, char c) {
    Unit &u = units::out_unit(unit);
    if (u.out_col >= units::RECORD_MAX) {
        ++u.out_col; // beyond the longest record kept: dropped
        return;
    }
    while (u.out_len < u.out_col)
        u.out[u.out_len++] = ' ';
    u.out[u.out_col++] = c;
    if (u.out_len < u.out_col)
        u.out_len = u.out_col;
}

void put(int unit, const char *s, int n) {
    for (int i = 0; i < n; ++i)
        put(unit, s[i]);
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
        console::show(screen, n);
        return ok;
    }
    if (!u.connected)
        return not_connected;
    if (int err = units::start_writing(u))
        return err;
    u.out[u.out_len] = '\r'; // RECORD_MAX leaves room for the line end
    u.out[u.out_len + 1] = '\n';
    std::size_t n = static_cast<std::size_t>(u.out_len + 2);
    if (std::fwrite(u.out, 1, n, u.fp) != n)
        return write_failed;
    u.pending = true;
    ++u.records;
    return ok;
}

} // namespace rio::rec
