#include "timescale/calendar_date.h"
#include "recordio/aint.h"
#include "timescale/month_names.h"

namespace {
constexpr double MONTH_LENGTH = double(30.6001f); // days; held in single precision
constexpr double MARCH_SHIFT = double(122.1f);    // days; held in single precision
constexpr double YEAR_LENGTH = 365.25;            // days
constexpr double GREGORIAN_ZERO = 1867216.25;     // JD of the Gregorian century count
constexpr double GREGORIAN_CENTURY = 36524.25;    // days
} // namespace

void calendar_from_day(const double &Z, std::int32_t &day, rio::Text<3> &monthName,
                       std::int32_t &year) {
    double alpha = rio::AINT((Z - GREGORIAN_ZERO) / GREGORIAN_CENTURY);
    double B = Z + alpha - rio::AINT(alpha / 4) + 1525;
    double C = rio::AINT((B - MARCH_SHIFT) / YEAR_LENGTH);
    double D = rio::AINT(YEAR_LENGTH * C);
    double K = rio::AINT((B - D) / MONTH_LENGTH);
    day = rio::INT32(B - D - rio::AINT(MONTH_LENGTH * K));
    // The year counted from March: K 14 and 15 are January and February of the next year.
    double m = K < 13.5 ? K - 1 : K - 13;
    year = rio::INT32(m < 2.5 ? C - 4715 : C - 4716);
    monthName = month_name(rio::INT32(m));
}
