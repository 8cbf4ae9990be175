/*
 * Turns a date and time of day typed at the console into a full Julian Date, written to the
 * console and to unit 1.
 */
#include "recordio/aint.h"
#include "recordio/recordio.h"
#include "timescale/JD.h"
#include "timescale/ask_date.h"
#include "timescale/choices.h"
#include "timescale/constants.h"

void choice_date_to_jd() {
    using rio::CONSOLE;
    std::int32_t year = 0, month = 0;
    double typedDay = 0, hour = 0, minutes = 0, seconds = 0;
    double dayFraction = 0;

    std::int32_t day = 0;
    ask_date(year, month, typedDay, day, dayFraction);

    rio::write_list(CONSOLE, {"podaj godzine: "});
    rio::read_list(CONSOLE, {hour});
    rio::write_list(CONSOLE, {"podaj minute: "});
    rio::read_list(CONSOLE, {minutes});
    rio::write_list(CONSOLE, {"podaj sekunde: "});
    rio::read_list(CONSOLE, {seconds});

    // The fraction typed with the day and the time typed apart add up.
    minutes = minutes + seconds / 60;
    // The seconds must already be in the minutes here: 11 h 59 min 60 s becomes 12 h, then half a
    // day.
    hour = hour + minutes / 60;
    dayFraction = dayFraction + hour / 24;

    double jdr, T;
    JD(day, month, year, jdr, T);
    // JD counts from 0 h, so the day's fraction adds directly: noon of 1 January 2000 is 51544.5 +
    // 0.5 + 2400000 = 2451545.
    double jd = (jdr + dayFraction) + ts::JD_REDUCTION;

    rio::write_list(CONSOLE, {"JD dla zadanej daty: rok, miesac, dzien.ulamek"});
    rio::write_list(CONSOLE, {jd, year, month, day + dayFraction});
    rio::write_list(1, {"JD dla zadanej daty: rok, miesac, dzien.ulamek"});
    rio::write_list(1, {jd, year, month, day + dayFraction});
}
