#include "recordio/aint.h"
#include "recordio/recordio.h"
#include "timescale/JDCONV.h"
#include "timescale/choices.h"

void choice_jd_to_date() {
    using rio::CONSOLE;
    double jd = 0;

    rio::write_list(CONSOLE, {"podaj JD: "});
    rio::read_list(CONSOLE, {jd});
    double f = jd - rio::AINT(jd);

    std::int32_t day, year;
    rio::Text<3> monthName;
    JDCONV(jd, day, monthName, year);
    // The half day turns the count from noon into a count from midnight.
    double d = (day + f) + 0.5;

    rio::write_list(CONSOLE, {"JD odpowiada  dacie: rok, miesac, dzien.ulamek"});
    rio::write_list(CONSOLE, {jd, year, " ", monthName, float(d)});
    // The log's record has no blank before the month name.
    rio::write_list(1, {"JD odpowiada  dacie: rok, miesac, dzien.ulamek"});
    rio::write_list(1, {jd, year, monthName, float(d)});
}
