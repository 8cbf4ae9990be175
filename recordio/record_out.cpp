// Output records: built in the unit's record buffer, handed on whole at their end.
#include "console.h"
#include "error_numbers.h"
#include "recordio.h"
#include "record.h"
#include "units.h"
#include <cstring>

namespace rio::rec {

using units::Unit;

void begin_out(int unit) {
    Unit &u = units::out_unit(unit);
    u.out_len = 0;
    u.out_col = 0;
}

int column(int unit) { return units::out_unit(unit).out_col; }

void put(int unit, const char *s, int n) { units::put_chars(units::out_unit(unit), s, n); }

void put(int unit, char c) { put(unit, &c, 1); }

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
