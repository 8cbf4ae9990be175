// One time of minimum, from the scale it was given in to BJD_TDB, the precise HJD_UTC and
// eclipta's HJD.
#pragma once
#include "sky/julian_date.h"
#include "sky/setup.h"

namespace sky {

enum class Scale {
    utc,        // JD, UTC: an observer's clock
    hjd,        // precise HJD, UTC, from another program
    hjd_legacy, // HJD of eclipta's choices 8 and 12
    tt,         // JD, TT
};

// The last day a time may fall on: 10000 January 1.
constexpr double LAST_JD = 5373484.5;

enum class Outcome {
    ok,
    before_utc,   // a UTC time (given, or needed from a TT time) before 1960
    out_of_range, // before JD 0 or after the year 9999
};

struct Times {
    JulianDate bjd_tdb;
    bool has_utc = false; // false for a TT time before 1960
    JulianDate jd_utc, hjd_utc, hjd_legacy;
    JulianDate tt, tdb;
    bool after_leap_table = false;  // UTC after the leap-second table: last offset used
    bool outside_ephemeris = false; // TDB outside 1900-2100, eraEpv00's span
};

// needs_utc: the HJD_UTC and legacy HJD are wanted too, so a TT time before 1960 is
// refused rather than given without them.
Outcome convert(const Setup &setup, Scale from, const JulianDate &input, bool needs_utc,
                Times &out);

} // namespace sky
