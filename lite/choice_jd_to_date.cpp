// Choice 3: a full or reduced Julian Date to the civil calendar date and decimal day.
#include "lite/JDCONV.h"
#include "lite/choices.h"
#include "recordio/aint.h"
#include "recordio/recordio.h"
#include <string_view>

namespace lite {

void choice_jd_to_date(Values &v) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"podaj JD: "});
    rio::read_list(CONSOLE, {v.jd});
    const double f = v.jd - rio::AINT(v.jd);
    // A value of 2400000 or less is taken as already reduced.
    if (v.jd > 2400000)
        v.jd = v.jd - 2400000;
    JDCONV(v.jd, v.day, v.monthName, v.year);
    // The part of the civil day elapsed: the Julian Date counts from noon.
    const double F = f < 0.5 ? f + 0.5 : f - 0.5;
    const double d = double(v.day) + F;

    constexpr std::string_view heading = "JD odpowiada  dacie: rok, miesac, dzien.ulamek";
    rio::write_list(CONSOLE, {heading});
    rio::write_list(CONSOLE, {v.jd, v.year, " ", v.monthName, float(d)});
    rio::write_list(1, {heading});
    rio::write_list(1, {v.jd, v.year, v.monthName, float(d)});
}

} // namespace lite
