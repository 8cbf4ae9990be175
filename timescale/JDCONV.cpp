#include "timescale/JDCONV.h"
#include "recordio/aint.h"
#include "timescale/calendar_date.h"

void JDCONV(const double &jd, std::int32_t &day, rio::Text<3> &monthName, std::int32_t &year) {
    double Z = rio::AINT(jd); // the day that begins at the noon of the date
    calendar_from_day(Z, day, monthName, year);
}
