#include "sky/to_utc.h"
#include "sky/time_scales.h"
#include <cmath>
#include <erfam.h>

namespace sky {

namespace {

constexpr double STEP_LIMIT = 1e-10; // seconds
constexpr int MAX_STEPS = 12;

double days(const JulianDate &jd) {
    return jd.jd1 + jd.jd2;
}

} // namespace

Outcome to_utc(const Setup &setup, Reckoning scale, const JulianDate &t, JulianDate &utc) {
    constexpr double LIGHT_DAYS = 0.01; // more than the light time across the Earth's orbit
    if (days(t) < 0 || days(t) >= LAST_JD)
        return Outcome::out_of_range;
    if (days(t) < UTC_START - LIGHT_DAYS)
        return Outcome::before_utc;
    if (scale == Reckoning::jd_utc) {
        utc = t;
        return before_utc(t) ? Outcome::before_utc : Outcome::ok;
    }
    // The first guess: the time itself on TAI (a BJD in TDB is within 33 s of TAI + 32.184 s
    // in the 1960s and closer since).
    JulianDate tai = scale == Reckoning::hjd_utc ? utc_to_tai(t) : plus_seconds(t, -ERFA_TTMTAI);
    const JulianDate target = scale == Reckoning::hjd_utc ? utc_to_tai(t) : t;
    for (int i = 0; i < MAX_STEPS; ++i) {
        utc = tai_to_utc(tai);
        if (before_utc(utc))
            return Outcome::before_utc;
        Times f;
        Outcome got = convert(setup, Scale::utc, utc, false, f);
        if (got != Outcome::ok)
            return got;
        JulianDate reached = scale == Reckoning::hjd_utc ? utc_to_tai(f.hjd_utc) : f.bjd_tdb;
        double step = seconds_between(target, reached);
        tai = normalized(plus_seconds(tai, step));
        if (std::fabs(step) < STEP_LIMIT)
            break;
    }
    utc = tai_to_utc(tai);
    return before_utc(utc) ? Outcome::before_utc : Outcome::ok;
}

} // namespace sky
