// Fixed columns read under a record format.
#include "answer.h"
#include "console.h"
#include "fixed_walk.h"
#include "record.h"
#include "recordio.h"

namespace rio {

namespace {

// The unit's input line as the walk's input.
struct UnitIn {
    int unit;
    int get() { return rec::get(unit); }
    int next_line() { return rec::next_line(unit); }
};

} // namespace

Iostat read_fmt(int unit, const Format &fmt, std::initializer_list<Target> targets, Handling h,
                Where at) {
    if (!fmt.valid()) {
        if (h == Handling::plain)
            report(fmt.error(), unit, at);
        return {fmt.error()}; // no record begun
    }
    if (unit == CONSOLE)
        console::expect_answer(targets.size() == 1 && targets.begin()->kind == Kind::text);
    answer::Retry answer(unit, h == Handling::plain, targets);
    int err = ok;
    do {
        err = rec::begin_in(unit);
        if (err == ok) {
            UnitIn in{unit};
            err = read_targets(fmt, targets.begin(), targets.end(), in);
        }
    } while (err != ok && answer.refused(err));
    if (err != ok) {
        if (h == Handling::plain)
            report(err, unit, at);
        rec::end_in(unit); // the rest of the record is skipped
        return {err};
    }
    rec::end_in(unit);
    return {};
}

} // namespace rio
