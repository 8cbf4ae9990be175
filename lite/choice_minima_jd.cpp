// Choice 6: the next 40 minima, primary and secondary alternately, as Julian Dates.
#include "ephemeris/epoch_count.h"
#include "ephemeris/formula.h"
#include "ephemeris/has_period.h"
#include "lite/choices.h"
#include "lite/starting_epoch.h"
#include "recordio/recordio.h"

namespace lite {

void choice_minima_jd(const Star &star, Values &v) {
    using rio::CONSOLE;
    // starting_epoch divides by P, so a zero period must end the visit before that.
    if (!has_period(star.P))
        return;
    rio::write_list(CONSOLE, {"Wyliczanie minimow na przod"});
    rio::write_list(CONSOLE, {"podaj JD  "});
    rio::read_list(CONSOLE, {v.jd});
    double x = 0;
    // Only the verdict counts here: x is dropped, and starting_epoch forms its own quotient from
    // the same date.
    if (!count_epochs(v.jd, star.M0, star.P, star.q, x))
        return;
    starting_epoch(v.jd, star, v.E);
    for (int i = 0; i < 40; ++i) {
        // The half step comes before the output, so the starting epoch itself is not listed: from
        // E = 100 the lines run 100.5, 101 and on to 120, halves being the secondary minima.
        v.E = v.E + 0.5;
        if (star.q == 0) {
            mcalc_linear(v.E, star.M0, star.P, v.Mcalc);
            rio::write_list(CONSOLE, {"Mc-lin= ", v.Mcalc, "E= ", v.E});
            rio::write_list(1, {"Mc-lin= ", v.Mcalc, "E= ", v.E});
        } else {
            mcalc_quadratic(v.E, star.M0, star.P, star.q, v.Mcalc);
            rio::write_list(CONSOLE, {"Mc-par= ", v.Mcalc, "E= ", v.E});
            rio::write_list(1, {"Mc-par= ", v.Mcalc, "E= ", v.E});
        }
    }
}

} // namespace lite
