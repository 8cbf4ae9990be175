#include "plan/observer.h"
#include <cmath>
#include <erfa.h>

namespace plan {

namespace {

constexpr double SCALE_HEIGHT_PER_K = 29.3; // metres of the pressure's e-folding per kelvin
constexpr double ZERO_CELSIUS = 273.15;

// The altitude from eraAtioq's zenith distance, degrees.
double altitude(double zob) {
    return 90 - zob * ERFA_DR2D;
}

} // namespace

Atmosphere standard_atmosphere(double height_m) {
    Atmosphere a;
    a.pressure_hpa =
        1013.25 * std::exp(-height_m / (SCALE_HEIGHT_PER_K * (a.temperature_c + ZERO_CELSIUS)));
    return a;
}

Observer::Observer(const Site &site, bool refraction)
    : site_(site), refraction_(refraction), atmosphere_(standard_atmosphere(site.height)),
      elong_(site.lon * ERFA_DD2R), phi_(site.lat * ERFA_DD2R) {}

Observer::Night Observer::night_at(double utc) const {
    Night n;
    n.t = utc;
    double eo;
    // warnings only: a date past the leap-second table or outside 1900-2100, which the
    // caller names in the header
    (void)eraApco13(utc, 0, 0, elong_, phi_, site_.height, 0, 0, 0, 0, 0, 0, &n.geometric, &eo);
    n.refracted = n.geometric;
    if (refraction_)
        eraRefco(atmosphere_.pressure_hpa, atmosphere_.temperature_c, atmosphere_.humidity,
                 atmosphere_.wavelength_um, &n.refracted.refa, &n.refracted.refb);
    double tai1, tai2, tt1, tt2;
    (void)eraUtctai(utc, 0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    n.tt_minus_utc = (tt1 - utc) + tt2;
    double pvh[2][3], pvb[2][3];
    // TDB stands in for TT here: 1.7 ms move the Earth by 50 m
    (void)eraEpv00(tt1, tt2, pvh, pvb);
    for (int i = 0; i < 3; ++i) {
        n.earth[i] = pvh[0][i];
        n.earth_vel[i] = pvh[1][i];
    }
    return n;
}

Observer::Place Observer::place(const Night &n, double ra, double dec) const {
    Place p;
    eraASTROM a = n.geometric;
    eraAtciq(ra, dec, 0, 0, 0, 0, &a, &p.ri, &p.di);
    return p;
}

void Observer::star(const Night &n, const Place &p, double t, double &alt, double &az) const {
    eraASTROM a = n.refracted;
    eraAper13(t, 0, &a);
    double aob, zob, hob, dob, rob;
    eraAtioq(p.ri, p.di, &a, &aob, &zob, &hob, &dob, &rob);
    alt = altitude(zob);
    az = aob * ERFA_DR2D;
}

double Observer::star_altitude(const Night &n, const Place &p, double t) const {
    double alt, az;
    star(n, p, t, alt, az);
    return alt;
}

double Observer::hour_angle(const Night &n, const Place &p, double t) const {
    double eral = eraEra00(t, 0) + n.geometric.along;
    return eraAnpm(eral - p.ri);
}

Observer::Place Observer::sun_place(const Night &n, double t) const {
    // the Sun seen from the site: minus the Earth's heliocentric place, moved on from the
    // night's moment along its velocity (0.1" off after twelve hours), less the site's place
    // (the Sun's parallax is 8.8", half a minute of time at high latitudes)
    double dt = t - n.t, site[3], s[3];
    site_in_gcrs(n, t, site);
    for (int i = 0; i < 3; ++i)
        s[i] = -(n.earth[i] + n.earth_vel[i] * dt) - site[i];
    double rc, dc;
    eraC2s(s, &rc, &dc);
    Place p;
    eraASTROM a = n.geometric;
    // aberration and the turn into the CIRS; no light bending by the Sun of its own light
    eraAtciqn(rc, dc, 0, 0, 0, 0, &a, 0, nullptr, &p.ri, &p.di);
    return p;
}

void Observer::site_in_gcrs(const Night &n, double t, double au[3]) const {
    double pv[2][3];
    eraPvtob(elong_, phi_, site_.height, 0, 0, 0, eraEra00(t, 0), pv);
    eraASTROM a = n.geometric;
    eraTrxp(a.bpn, pv[0], au);
    for (int i = 0; i < 3; ++i)
        au[i] /= ERFA_DAU;
}

double Observer::sun_altitude(const Night &n, double t) const {
    Place p = sun_place(n, t);
    eraASTROM a = n.geometric;
    eraAper13(t, 0, &a);
    double aob, zob, hob, dob, rob;
    eraAtioq(p.ri, p.di, &a, &aob, &zob, &hob, &dob, &rob);
    return altitude(zob);
}

void Observer::moon(const Night &n, double t, double ra, double dec, double &illumination,
                    double &separation) const {
    double pv[2][3];
    eraMoon98(t, n.tt_minus_utc, pv);
    // illumination from the geocentre: the phase angle from the Sun's and the Moon's places
    double dt = t - n.t, sun[3];
    for (int i = 0; i < 3; ++i)
        sun[i] = -(n.earth[i] + n.earth_vel[i] * dt);
    double elongation = eraSepp(sun, pv[0]);
    double rs = eraPm(sun), rm = eraPm(pv[0]);
    double phase = std::atan2(rs * std::sin(elongation), rm - rs * std::cos(elongation));
    illumination = (1 + std::cos(phase)) / 2;
    // the distance from the site: the Moon less the site's place in the GCRS (the Moon's
    // parallax reaches 1 degree)
    double site[3], topo[3], star_dir[3];
    site_in_gcrs(n, t, site);
    for (int i = 0; i < 3; ++i)
        topo[i] = pv[0][i] - site[i];
    eraS2c(ra, dec, star_dir);
    separation = eraSepp(topo, star_dir) * ERFA_DR2D;
}

} // namespace plan
