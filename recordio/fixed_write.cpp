// Fixed-column records written under a record format.
#include "fixed_walk.h"
#include "record.h"
#include "recordio.h"
#include "units.h"

namespace rio {

namespace {

// The unit's record as the walk's output.
struct UnitOut {
    int unit;
    units::Unit &u;
    void put(const char *s, int n) { units::put_chars(u, s, n); }
    void skip(int n) { u.out_col += n; }
    char *reserve(int n) { return units::reserve_chars(u, n); }
    int next_record() {
        int err = rec::end_out(unit);
        rec::begin_out(unit);
        return err;
    }
};

} // namespace

void write_fmt(int unit, const Format &fmt, std::initializer_list<Item> items, Where at) {
    if (!fmt.valid())
        report(fmt.error(), unit, at);
    rec::begin_out(unit);
    UnitOut out{unit, units::out_unit(unit)};
    if (int err = write_items(fmt, items.begin(), items.end(), out))
        report(err, unit, at);
    if (int err = rec::end_out(unit))
        report(err, unit, at);
}

} // namespace rio
