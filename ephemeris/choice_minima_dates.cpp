// Choice 7: the next 40 minima from a calendar date, as UT calendar dates and times.
#include "choices.h"
#include "epoch_count.h"
#include "formula.h"
#include "has_period.h"
#include "recordio/aint.h"
#include "recordio/recordio.h"
#include "starting_epoch.h"
#include "timescale/JD.h"
#include "timescale/JDCONV.h"
#include "timescale/ask_date.h"
#include <cstdint>

void choice_minima_dates(const Ephemeris &star) {
    using rio::AINT;
    using rio::CONSOLE;
    using rio::INT32;
    if (!has_period(star.P))
        return;
    rio::write_list(CONSOLE, {"Wyliczanie minimow na przod"});
    double dayFraction = 0;
    std::int32_t year = 0, month = 0;
    double typedDay = 0;
    std::int32_t day = 0;
    ask_date(year, month, typedDay, day, dayFraction);

    double jdr = 0, T = 0;
    JD(day, month, year, jdr, T);
    jdr = jdr + dayFraction;
    rio::write_list(CONSOLE, {jdr});

    double JD0 = jdr + 2400000;
    double x = 0;
    if (!count_epochs(JD0, star.M0, star.P, star.q, x))
        return;
    double E0 = 0;
    starting_epoch(JD0, star.M0, star.P, E0);
    // the console and the log have headings of their own
    rio::write_list(CONSOLE, {"Epoka poczatkowa =", E0});
    rio::write_list(CONSOLE, {"1-pri/2-sec,   rok , ies.  dzien, godz , minuta [UT]"});
    rio::write_list(1, {"Epoka poczatkowa =", E0});
    rio::write_list(1, {"1-pri/2-sec, rok ,mies. dzien, godz , minuta [UT}"});

    double E = E0;
    for (int i = 0; i < 40; ++i) {
        E = E + 0.5;
        // below zero a half-epoch has the fraction -0.5: such minima count as primary
        std::int32_t kind = E - AINT(E) > 0.4 ? 2 : 1;
        double Mcalc = 0;
        if (star.q == 0)
            mcalc_linear(E, star.M0, star.P, Mcalc);
        else
            mcalc_quadratic(E, star.M0, star.P, star.q, Mcalc);
        double f = Mcalc - AINT(Mcalc);
        // a Julian Day begins at noon: after f = 0.5 the UT date is the next one
        std::int32_t mday = 0, myear = 0;
        rio::Text<3> monthName{};
        double hour = 0;
        if (f > 0.5) {
            JDCONV(Mcalc + 1, mday, monthName, myear);
            hour = (f - 0.5) * 24;
        } else {
            JDCONV(Mcalc, mday, monthName, myear);
            hour = f * 24 + 12;
        }
        double minute = (hour - AINT(hour)) * 60;
        std::int32_t wholeHour = INT32(AINT(hour));
        rio::write_list(CONSOLE, {kind, myear, monthName, mday, wholeHour, minute});
        rio::write_list(1, {kind, myear, monthName, mday, wholeHour, INT32(AINT(minute))});
    }
}
