// Choice 7: the next 40 minima from a calendar date, as civil UT dates and whole minutes.
#include "ephemeris/epoch_count.h"
#include "ephemeris/formula.h"
#include "ephemeris/has_period.h"
#include "lite/JDCONV.h"
#include "lite/choices.h"
#include "lite/starting_epoch.h"
#include "recordio/aint.h"
#include "recordio/recordio.h"
#include "timescale/JD.h"
#include "timescale/ask_date.h"

namespace lite {

void choice_minima_dates(const Star &star, Values &v) {
    using rio::AINT;
    using rio::CONSOLE;
    if (!has_period(star.P))
        return;
    rio::write_list(CONSOLE, {"Wyliczanie minimow na przod"});
    v.dayFraction = 0;
    ask_date(v.year, v.month, v.dayTyped, v.day, v.dayFraction);
    JD(v.day, v.month, v.year, v.jdr, v.T);
    v.jdr = v.jdr + v.dayFraction;

    const double JD0 = v.jdr + 2400000;
    double x = 0;
    if (!count_epochs(JD0, star.M0, star.P, star.q, x))
        return;
    double E0 = 0;
    starting_epoch(JD0, star, E0);
    rio::write_list(CONSOLE, {"Epoka poczatkowa =", E0});
    rio::write_list(CONSOLE, {"1-pri/2-sec,    rok ,    mies.  dzien, godz , minuta"});
    rio::write_list(1, {"Epoka poczatkowa =", E0});
    rio::write_list(1, {"1-pri/2-sec, rok ,mies. dzien, godz , minuta"});

    v.E = E0;
    for (int i = 0; i < 40; ++i) {
        v.E = v.E + 0.5;
        const std::int32_t kind = v.E - AINT(v.E) > 0.4 ? 2 : 1;
        if (star.q == 0)
            mcalc_linear(v.E, star.M0, star.P, v.Mcalc);
        else
            mcalc_quadratic(v.E, star.M0, star.P, star.q, v.Mcalc);
        const double f = v.Mcalc - AINT(v.Mcalc);
        // the civil day holding the minimum; a value of 2400000 or less counts as reduced
        double x = v.Mcalc;
        if (x > 2400000)
            x = x - 2400000;
        JDCONV(x, v.day, v.monthName, v.year);
        // UT from midnight: the Julian Date counts from noon
        v.hour = f >= 0.5 ? (f - 0.5) * 24 : f * 24 + 12;
        v.minute = rio::INT32(AINT((v.hour - AINT(v.hour)) * 60)); // cut, not rounded
        const std::int32_t wholeHour = rio::INT32(AINT(v.hour));
        rio::write_list(CONSOLE, {kind, v.year, " ", v.monthName, v.day, wholeHour, v.minute});
        rio::write_list(1, {kind, v.year, " ", v.monthName, v.day, wholeHour, v.minute});
    }
}

} // namespace lite
