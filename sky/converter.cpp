#include "sky/converter.h"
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
constexpr double STEP_LIMIT = 1e-10;          // seconds
constexpr int MAX_STEPS = 12;
constexpr double LIGHT_DAYS = 0.01; // more than the light time across the Earth's orbit

double days(const JulianDate &jd) {
    return jd.jd1 + jd.jd2;
}

} // namespace

Converter::Converter(const Setup &setup) : setup_(setup) {
    set_star(setup.star);
}

void Converter::set_star(const Star &star) {
    setup_.star = star;
    eraS2c(star.ra, star.dec, p0_);
    const double sa = std::sin(star.ra), ca = std::cos(star.ra), sd = std::sin(star.dec),
                 cd = std::cos(star.dec);
    // the rates across the sky, radians a year, on the unit vectors east and north
    const double pm_east = star.pm_ra * cd;
    const double e[3] = {-sa, ca, 0}, n[3] = {-sd * ca, -sd * sa, cd};
    for (int i = 0; i < 3; ++i) {
        east_[i] = e[i] * pm_east;
        north_[i] = n[i] * star.pm_dec;
    }
    moving_ = star.pm_ra != 0 || star.pm_dec != 0;
}

// As star_direction: uniform motion across the line of sight, the vectors made once.
void Converter::direction(const JulianDate &tdb, double n[3]) const {
    if (!moving_) {
        for (int i = 0; i < 3; ++i)
            n[i] = p0_[i];
        return;
    }
    const JulianDate &epoch = setup_.star.epoch;
    const double years = ((tdb.jd1 - epoch.jd1) + (tdb.jd2 - epoch.jd2)) / ERFA_DJY;
    double r[3], length;
    for (int i = 0; i < 3; ++i)
        r[i] = p0_[i] + (east_[i] + north_[i]) * years;
    eraPn(r, &length, n);
}

JulianDate Converter::tdb_of(const JulianDate &tt, const JulianDate &ut) {
    double f = (ut.jd1 - 0.5 - std::floor(ut.jd1 - 0.5)) + ut.jd2;
    f -= std::floor(f);
    JulianDate tdb;
    eraTttdb(tt.jd1, tt.jd2, tdb_.at(tt, f, setup_.site), &tdb.jd1, &tdb.jd2);
    return tdb;
}

Converter::Moment Converter::from_utc(const JulianDate &utc) {
    Moment m{true, utc, utc_to_tt(utc), {}, utc};
    m.tdb = tdb_of(m.tt, m.ut1);
    return m;
}

Converter::Moment Converter::from_tt(const JulianDate &tt) {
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
    m.tdb = tdb_of(tt, m.ut1);
    return m;
}

Outcome Converter::convert(Scale from, const JulianDate &input, const Wanted &wanted, Times &out) {
    if (!(days(input) >= 0 && days(input) < LAST_JD))
        return Outcome::out_of_range;
    out = Times{};
    const bool needs_utc = (wanted.hjd || wanted.legacy) && !wanted.where_possible;

    Moment m;
    if (from == Scale::tt) {
        m = from_tt(input);
        if (!m.has_utc && needs_utc)
            return Outcome::before_utc;
    } else {
        JulianDate utc = input;
        if (from == Scale::hjd || from == Scale::hjd_legacy) {
            // the HJD differs from the JD by at most 8.5 minutes
            if (days(input) < UTC_START - LIGHT_DAYS)
                return Outcome::before_utc;
            if (from == Scale::hjd) {
                Outcome got = to_utc(Reckoning::hjd_utc, input, utc);
                if (got != Outcome::ok)
                    return got;
            } else {
                utc = legacy_jd(setup_.legacy, input);
            }
        }
        if (before_utc(utc))
            return Outcome::before_utc;
        m = from_utc(utc);
    }

    double n[3];
    direction(m.tdb, n);
    // the precession-nutation matrix only where a site turns with it
    EarthFrame frame = setup_.site.given ? frame_.at(m.tt) : EarthFrame{};
    ObserverPlace p = observer_place(setup_.site, frame, m.ut1, earth_.at(m.tdb));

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
        if (wanted.hjd)
            out.hjd_utc = tai_to_utc(plus_seconds(utc_to_tai(m.utc), light_time(n, p.helio)));
        if (wanted.legacy)
            out.hjd_legacy = from == Scale::hjd_legacy ? input : legacy_hjd(setup_.legacy, m.utc);
    }
    return Outcome::ok;
}

// The forward conversion from UTC, inverted: the UTC is moved on the TAI scale, so that a
// leap second between the two times counts, until its time on `scale` is `t`.
Outcome Converter::to_utc(Reckoning scale, const JulianDate &t, JulianDate &utc) {
    if (!(days(t) >= 0 && days(t) < LAST_JD))
        return Outcome::out_of_range;
    if (days(t) < UTC_START - LIGHT_DAYS)
        return Outcome::before_utc;
    if (scale == Reckoning::jd_utc) {
        utc = t;
        return before_utc(t) ? Outcome::before_utc : Outcome::ok;
    }
    // The first guess: the time itself on TAI (a BJD in TDB is within 33 s of TAI + 32.184 s
    // in the 1960s and closer since).
    const bool hjd = scale == Reckoning::hjd_utc;
    const JulianDate target = hjd ? utc_to_tai(t) : t;
    JulianDate tai = hjd ? target : plus_seconds(t, -ERFA_TTMTAI);
    for (int i = 0; i < MAX_STEPS; ++i) {
        utc = tai_to_utc(tai);
        if (before_utc(utc))
            return Outcome::before_utc;
        Times f;
        Outcome got = convert(Scale::utc, utc, {hjd, false}, f);
        if (got != Outcome::ok)
            return got;
        double step = seconds_between(target, hjd ? utc_to_tai(f.hjd_utc) : f.bjd_tdb);
        tai = normalized(plus_seconds(tai, step));
        if (std::fabs(step) < STEP_LIMIT)
            break;
    }
    utc = tai_to_utc(tai);
    return before_utc(utc) ? Outcome::before_utc : Outcome::ok;
}

} // namespace sky
