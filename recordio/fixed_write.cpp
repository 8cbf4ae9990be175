// Fixed-column records written under a record format.
#include "fixed_walk.h"
#include "record.h"
#include "recordio.h"
#include "units.h"
#include <cstring>

namespace rio {

namespace {

// The unit's record as the walk's output; with a second unit (also >= 0, another unit),
// each record built is handed to both, so it is edited once.
struct UnitOut {
    int unit;
    units::Unit &u;
    int also = -1;
    int failed = -1; // the unit whose end of record failed
    void put(const char *s, int n) { units::put_chars(u, s, n); }
    void skip(int n) { u.out_col += n; }
    char *reserve(int n) { return units::reserve_chars(u, n); }
    int end_record() {
        if (also >= 0) {
            // each unit ends the same characters by its own convention
            units::Unit &v = units::out_unit(also);
            std::memcpy(v.out, u.out, static_cast<std::size_t>(u.out_len));
            v.out_len = u.out_len;
            v.out_col = u.out_col;
        }
        if (int err = rec::end_out(unit)) {
            failed = unit;
            return err;
        }
        if (also >= 0) {
            if (int err = rec::end_out(also)) {
                failed = also;
                return err;
            }
        }
        return ok;
    }
    int next_record() {
        int err = end_record();
        rec::begin_out(unit);
        return err;
    }
};

void write_record(UnitOut &out, const Format &fmt, std::initializer_list<Item> items, Where at) {
    if (!fmt.valid())
        report(fmt.error(), out.unit, at);
    rec::begin_out(out.unit);
    if (int err = write_items(fmt, items.begin(), items.end(), out))
        report(err, out.failed >= 0 ? out.failed : out.unit, at);
    if (int err = out.end_record())
        report(err, out.failed, at);
}

} // namespace

void write_fmt(int unit, const Format &fmt, std::initializer_list<Item> items, Where at) {
    UnitOut out{unit, units::out_unit(unit)};
    write_record(out, fmt, items, at);
}

void write_fmt_both(int unit, int also, const Format &fmt, std::initializer_list<Item> items,
                    Where at) {
    UnitOut out{unit, units::out_unit(unit), also};
    write_record(out, fmt, items, at);
}

} // namespace rio
