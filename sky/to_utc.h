// The way back: from a time in the scale of an ephemeris to the UTC at the observer, the
// moment a clock at the site (or at the Earth's centre) shows when the light arrives.
//
//   Setup s;                         // the star (ICRS, proper motion) and the site
//   JulianDate utc;
//   if (to_utc(s, Reckoning::hjd_utc, {2457768.0, 0.00921}, utc) == Outcome::ok) ...
//
// It inverts the forward conversion (convert, Scale::utc) itself: the UTC is moved on the
// TAI scale, so that a leap second between the two times counts, until the forward
// conversion of it gives the time asked for within 0.1 ns (each step gains four
// digits: the light time changes by at most 1e-4 s per second).
#pragma once
#include "sky/conversion.h"
#include "sky/julian_date.h"
#include "sky/setup.h"

namespace sky {

enum class Reckoning {
    jd_utc,  // JD in UTC, as it is (the light is not moved)
    hjd_utc, // the precise HJD in UTC, as lists of minima write it
    bjd_tdb, // BJD in TDB
};

// The UTC whose time in `scale` is `t`. Outcome::before_utc when that UTC (or t) is before
// 1960, Outcome::out_of_range outside JD 0 to the year 9999.
Outcome to_utc(const Setup &setup, Reckoning scale, const JulianDate &t, JulianDate &utc);

} // namespace sky
