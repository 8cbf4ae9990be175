#include "sky/conversion.h"
#include "sky/legacy_hjd.h"
#include "sky/light_time.h"
#include "sky/time_scales.h"
#include <cmath>
#include <erfa.h>
#include <erfam.h>

namespace sky {

namespace {

constexpr double EPHEMERIS_START = 2415020.5; // 1900 January 1
constexpr double EPHEMERIS_END = 2488069.5;   // 2100 January 1
constexpr double STEP_LIMIT = 1e-9;           // seconds
constexpr int MAX_STEPS = 10;

double days(const JulianDate &jd) {
    return jd.jd1 + jd.jd2;
}

// One moment on every scale, from UTC (or from TT before 1960).
struct Moment {
    bool has_utc;
    JulianDate utc, tt, tdb, ut1;
};

Moment from_utc(const JulianDate &utc, const Site &site) {
    Moment m{true, utc, utc_to_tt(utc), {}, utc};
    m.tdb = tt_to_tdb(m.tt, m.ut1, site);
    return m;
}

Moment from_tt(const JulianDate &tt, const Site &site) {
    Moment m{true, {}, tt, {}, {}};
    JulianDate utc = tt_to_utc(tt);
    if (before_utc(utc)) {
        // No UTC: the site turns with TT - 32.184 s, which is within 35 s of UT1 over
        // 1900-1960 (at most 0.06 ms of light time at the site).
        m.has_utc = false;
        m.ut1 = plus_seconds(tt, -ERFA_TTMTAI);
    } else {
        m.utc = utc;
        m.ut1 = utc;
    }
    m.tdb = tt_to_tdb(tt, m.ut1, site);
    return m;
}

// The precession-nutation matrix (the costliest step) only where a site turns with it.
EarthFrame frame_for(const Site &site, const JulianDate &tt) {
    return site.given ? earth_frame(tt) : EarthFrame{};
}

// The heliocentric light time, seconds, for a UTC moment.
double helio_seconds(const Setup &setup, const EarthFrame &frame, const JulianDate &utc) {
    Moment m = from_utc(utc, setup.site);
    double n[3];
    star_direction(setup.star, m.tdb, n);
    ObserverPlace p = observer_place(setup.site, frame, m.ut1, m.tdb);
    return light_time(n, p.helio);
}

// The UTC whose precise HJD is hjd: UTC = HJD - light time(UTC), on the TAI scale so that
// a leap second between them counts.
JulianDate utc_of_hjd(const Setup &setup, const JulianDate &hjd) {
    JulianDate tai_hjd = utc_to_tai(hjd);
    EarthFrame frame = frame_for(setup.site, utc_to_tt(hjd));
    JulianDate utc = hjd;
    double last = 0;
    for (int i = 0; i < MAX_STEPS; ++i) {
        double s = helio_seconds(setup, frame, utc);
        utc = tai_to_utc(plus_seconds(tai_hjd, -s));
        if (i > 0 && std::fabs(s - last) < STEP_LIMIT)
            break;
        last = s;
    }
    return utc;
}

} // namespace

Outcome convert(const Setup &setup, Scale from, const JulianDate &input, bool needs_utc,
                Times &out) {
    if (days(input) < 0 || days(input) >= LAST_JD)
        return Outcome::out_of_range;
    out = Times{};

    Moment m;
    if (from == Scale::tt) {
        m = from_tt(input, setup.site);
        if (!m.has_utc && needs_utc)
            return Outcome::before_utc;
    } else {
        JulianDate utc = input;
        if (from == Scale::hjd || from == Scale::hjd_legacy) {
            // the HJD differs from the JD by at most 8.5 minutes
            if (days(input) < UTC_START - 0.01)
                return Outcome::before_utc;
            utc = from == Scale::hjd ? utc_of_hjd(setup, input) : legacy_jd(setup.legacy, input);
        }
        if (before_utc(utc))
            return Outcome::before_utc;
        m = from_utc(utc, setup.site);
    }

    double n[3];
    star_direction(setup.star, m.tdb, n);
    EarthFrame frame = frame_for(setup.site, m.tt);
    ObserverPlace p = observer_place(setup.site, frame, m.ut1, m.tdb);

    out.tt = m.tt;
    out.tdb = m.tdb;
    out.bjd_tdb = plus_seconds(m.tdb, light_time(n, p.bary));
    out.outside_ephemeris = days(m.tdb) < EPHEMERIS_START || days(m.tdb) >= EPHEMERIS_END;
    out.has_utc = m.has_utc;
    if (m.has_utc) {
        out.jd_utc = m.utc;
        // a TT time needs UTC only for the HJDs (and for the turn of the site, where a
        // second is 1.5 ns of light time)
        out.after_leap_table = after_leap_table(m.utc) && (from != Scale::tt || needs_utc);
        out.hjd_utc = tai_to_utc(plus_seconds(utc_to_tai(m.utc), light_time(n, p.helio)));
        out.hjd_legacy = from == Scale::hjd_legacy ? input : legacy_hjd(setup.legacy, m.utc);
    }
    return Outcome::ok;
}

} // namespace sky
