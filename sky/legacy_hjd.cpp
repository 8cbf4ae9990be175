/*
 * Adds the HELCORR correction to a Julian Date and takes it off again by iteration. Both ways
 * change only jd2, so it may leave the range 0 to 1.
 */
#include "sky/legacy_hjd.h"
#include "timescale/HELCORR.h"
#include <cmath>

namespace sky {

namespace {

constexpr double T_ORIGIN = 2415020.0; // JD of T = 0 in HELCORR
constexpr double CENTURY = 36525.0;
constexpr double STEP_LIMIT = 1e-14; // days, 1 ns
constexpr int MAX_STEPS = 20;

double helcorr_days(const LegacyStar &legacy, const JulianDate &jd) {
    // The large parts are subtracted first, so that the small fraction loses no digits.
    double T = ((jd.jd1 - T_ORIGIN) + jd.jd2) / CENTURY;
    double hcorr;
    HELCORR(legacy.RArad, legacy.DECrad, T, hcorr);
    return hcorr;
}

} // namespace

JulianDate legacy_hjd(const LegacyStar &legacy, const JulianDate &jd) {
    return {jd.jd1, jd.jd2 + helcorr_days(legacy, jd)};
}

JulianDate legacy_jd(const LegacyStar &legacy, const JulianDate &hjd) {
    // The HJD serves as the first guess; each pass takes the correction at the latest JD from the
    // fixed HJD.
    JulianDate jd = hjd;
    for (int i = 0; i < MAX_STEPS; ++i) {
        double next = hjd.jd2 - helcorr_days(legacy, jd);
        double step = next - jd.jd2;
        jd.jd2 = next;
        if (std::fabs(step) < STEP_LIMIT)
            break;
    }
    return jd;
}

} // namespace sky
