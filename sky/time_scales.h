// UTC, TT and TDB of one moment, from ERFA (eraDat, eraUtctai, eraTaitt, eraDtdb and their
// inverses).
#pragma once
#include "sky/julian_date.h"
#include "sky/setup.h"

namespace sky {

// UTC begins at 1960 January 1.0; before it there is no UTC to convert from or to.
constexpr double UTC_START = 2436934.5;
bool before_utc(const JulianDate &utc);

// The first UTC date the leap-second table of the ERFA in use no longer vouches for
// (January 1 of the first year eraDat calls dubious); later UTC dates are converted with
// the last known offset.
JulianDate end_of_leap_table();
int leap_table_last_year();
bool after_leap_table(const JulianDate &utc);

JulianDate utc_to_tai(const JulianDate &utc);
JulianDate tai_to_utc(const JulianDate &tai);
JulianDate utc_to_tt(const JulianDate &utc);
JulianDate tt_to_utc(const JulianDate &tt);

// TDB from TT, with the site's daily term when a site is given; ut is UT1, taken as UTC.
JulianDate tt_to_tdb(const JulianDate &tt, const JulianDate &ut, const Site &site);

} // namespace sky
