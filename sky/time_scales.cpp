/*
 * Converts one moment between UTC, TAI, TT and TDB through ERFA, with TAI as the step between UTC
 * and TT in both directions. TDB is formed from TT by adding tdb_minus_tt, which also takes the UT
 * day fraction and the site. The end of the leap-second table is found by probing eraDat and kept
 * in function statics, so later calls reuse it.
 */
#include "sky/time_scales.h"
#include "sky/tdb_cache.h"
#include <cmath>
#include <erfa.h>
#include <erfam.h>

namespace sky {

namespace {
constexpr int LAST_YEAR_PROBED = 2300;
} // namespace

bool before_utc(const JulianDate &utc) {
    return (utc.jd1 - UTC_START) + utc.jd2 < 0;
}

int leap_table_last_year() {
    static const int last = [] {
        double dat;
        for (int y = 1960; y < LAST_YEAR_PROBED; ++y)
            if (eraDat(y, 1, 1, 0.0, &dat) == 1)
                return y - 1;
        return LAST_YEAR_PROBED;
    }();
    return last;
}

JulianDate end_of_leap_table() {
    static const JulianDate end = [] {
        double d1, d2;
        eraCal2jd(leap_table_last_year() + 1, 1, 1, &d1, &d2);
        return JulianDate{d1, d2};
    }();
    return end;
}

bool after_leap_table(const JulianDate &utc) {
    JulianDate end = end_of_leap_table();
    // Subtracting part by part keeps the small day fraction from being rounded into a large Julian
    // Date.
    return (utc.jd1 - end.jd1) + (utc.jd2 - end.jd2) >= 0;
}

// The ERFA calls below can only return warnings here (a dubious year), which the caller
// handles with after_leap_table and before_utc.
JulianDate utc_to_tai(const JulianDate &utc) {
    JulianDate tai;
    (void)eraUtctai(utc.jd1, utc.jd2, &tai.jd1, &tai.jd2);
    return tai;
}

JulianDate tai_to_utc(const JulianDate &tai) {
    JulianDate utc;
    (void)eraTaiutc(tai.jd1, tai.jd2, &utc.jd1, &utc.jd2);
    return utc;
}

JulianDate utc_to_tt(const JulianDate &utc) {
    JulianDate tai = utc_to_tai(utc), tt;
    eraTaitt(tai.jd1, tai.jd2, &tt.jd1, &tt.jd2);
    return tt;
}

JulianDate tt_to_utc(const JulianDate &tt) {
    JulianDate tai;
    eraTttai(tt.jd1, tt.jd2, &tai.jd1, &tai.jd2);
    return tai_to_utc(tai);
}

JulianDate tt_to_tdb(const JulianDate &tt, const JulianDate &ut, const Site &site) {
    // eraDtdb wants the fraction of the UT day from midnight
    double f = (ut.jd1 - 0.5 - std::floor(ut.jd1 - 0.5)) + ut.jd2;
    // The sum can reach 1 or more: 2450000.0 + 0.75 gives 0.5 + 0.75 = 1.25, brought back to 0.25.
    f -= std::floor(f);
    JulianDate tdb;
    eraTttdb(tt.jd1, tt.jd2, tdb_minus_tt(tt, f, site), &tdb.jd1, &tdb.jd2);
    return tdb;
}

} // namespace sky
