/*
 * Converts a UT date and time to a heliocentric date, working on a reduced date and restoring
 * ts::JD_REDUCTION only in the final sum.
 */
#include "estimates.h"
#include "recordio/aint.h"
#include "timescale/HELCORR.h"
#include "timescale/JD.h"
#include "timescale/constants.h"

void first_estimate_time(const std::int32_t &year, const std::int32_t &month, const double &day,
                         const double &hour, const double &minute, const double &second,
                         const double &RArad, const double &DECrad, double &estimateTime,
                         double &previousHours) {
    const double d = rio::AINT(day);
    double f = day - d;
    const double hours = hour + (minute + second / 60) / 60;
    previousHours = hours;
    // The day's own fraction and the clock time add up: day 5.25 at 6 h gives 0.5.
    f = f + hours / 24;

    double jdr = 0, T = 0;
    JD(rio::INT32(d), month, year, jdr, T);
    jdr = jdr + f;
    // T is formed again from the full date, so HELCORR gets the moment of the estimate.
    T = (jdr - ts::T_EPOCH) / ts::CENTURY;
    double hcorr = 0;
    HELCORR(RArad, DECrad, T, hcorr);
    estimateTime = jdr + hcorr + ts::JD_REDUCTION;
}
