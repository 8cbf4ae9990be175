#include "lite/JDCONV.h"
#include "recordio/aint.h"
#include "timescale/calendar_date.h"

namespace lite {

namespace {
constexpr double MIDNIGHT_DAY = 2400000.5; // reduced JD to the day that begins at midnight
} // namespace

void JDCONV(const double &x, std::int32_t &day, rio::Text<3> &monthName, std::int32_t &year) {
    // The half day moves the count from noon to midnight: Z is the civil day of the instant.
    double Z = rio::AINT(x + MIDNIGHT_DAY);
    calendar_from_day(Z, day, monthName, year);
}

} // namespace lite
