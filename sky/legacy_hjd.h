// The HJD of eclipta's choices 8 and 12, and its undoing.
#pragma once
#include "sky/julian_date.h"
#include "sky/setup.h"

namespace sky {

// JD + HELCORR: the heliocentric correction of the project's HELCORR for the coordinates
// as eclipta had them, added to the Julian Date (kept in two parts, where eclipta rounded
// the sum to one double).
JulianDate legacy_hjd(const LegacyStar &legacy, const JulianDate &jd);

// The Julian Date whose legacy HJD is hjd: JD = HJD - HELCORR(JD), iterated until the
// step is below a nanosecond (HELCORR changes by at most 1e-4 s per second, so each step
// gains four digits).
JulianDate legacy_jd(const LegacyStar &legacy, const JulianDate &hjd);

} // namespace sky
