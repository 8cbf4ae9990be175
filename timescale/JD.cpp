#include "timescale/JD.h"
#include "recordio/aint.h"

namespace {
constexpr double MONTH_LENGTH = double(30.6001f); // days; held in single precision
constexpr double YEAR_LENGTH = 365.25;            // days
constexpr double EPOCH_OFFSET = 679005.5;         // days: 2400000 - 1720994.5
constexpr double T_EPOCH = 15020;                 // days: JD 2415020.0 - 2400000
constexpr double CENTURY = 36525;                 // days
} // namespace

void JD(const std::int32_t &day, const std::int32_t &month, const std::int32_t &year, double &jdr,
        double &T) {
    // January and February count as months 13 and 14 of the year before. In doubles, so
    // that no typed year or month overflows.
    double mm = month;
    double yy = year;
    if (month <= 2) {
        mm = double(month) + 12;
        yy = double(year) - 1;
    }
    double a = rio::AINT(yy / 100);
    double b = 2 - a + rio::AINT(a / 4);
    double t1 = rio::AINT((mm + 1) * MONTH_LENGTH);
    double t2 = rio::AINT(yy * YEAR_LENGTH);
    double s = t2 + t1 + b + day - EPOCH_OFFSET;
    jdr = s;
    T = (s - T_EPOCH) / CENTURY;
}
