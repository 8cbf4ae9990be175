// Choice 2: a calendar date and time of day to the Julian Date.
#include "lite/choices.h"
#include "recordio/aint.h"
#include "recordio/recordio.h"
#include "timescale/JD.h"
#include "timescale/ask_date.h"

namespace lite {

void choice_date_to_jd(Values &v) {
    using rio::CONSOLE;
    v.dayFraction = 0;
    ask_date(v.year, v.month, v.dayTyped, v.day, v.dayFraction);

    rio::write_list(CONSOLE, {"podaj godzine: "});
    rio::read_list(CONSOLE, {v.hour});
    // Whole minutes only: the integer read cuts a typed fraction off.
    rio::write_list(CONSOLE, {"podaj minute: "});
    rio::read_list(CONSOLE, {v.minute});
    rio::write_list(CONSOLE, {"podaj sekunde: "});
    rio::read_list(CONSOLE, {v.seconds});

    const double m = double(v.minute) + v.seconds / 60;
    v.hour = v.hour + m / 60;
    v.dayFraction = v.dayFraction + v.hour / 24;

    JD(v.day, v.month, v.year, v.jdr, v.T);
    v.jd = (v.jdr + v.dayFraction) + 2400000;

    const double dayDecimal = double(v.day) + v.dayFraction;
    for (int unit : {CONSOLE, 1}) {
        rio::write_list(unit, {"JD dla zadanej daty: rok, miesac, dzien.ulamek"});
        rio::write_list(unit, {v.jd, v.year, v.month, dayDecimal});
    }
}

} // namespace lite
