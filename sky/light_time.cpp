#include "sky/light_time.h"
#include <cmath>
#include <erfa.h>
#include <erfam.h>

namespace sky {

EarthFrame earth_frame(const JulianDate &tt) {
    EarthFrame f;
    eraC2i06a(tt.jd1, tt.jd2, f.rc2i);
    return f;
}

ObserverPlace observer_place(const Site &site, const EarthFrame &frame, const JulianDate &ut1,
                             const JulianDate &tdb) {
    return observer_place(site, frame, ut1, earth_place(tdb));
}

ObserverPlace observer_place(const Site &site, const EarthFrame &frame, const JulianDate &ut1,
                             const EarthPlace &earth) {
    ObserverPlace p;
    for (int i = 0; i < 3; ++i) {
        p.bary[i] = earth.bary[i];
        p.helio[i] = earth.helio[i];
    }
    if (site.given) {
        // Polar motion (below 0.5 arcsec, 15 m at the site) is left out: the terrestrial
        // frame is turned by the Earth rotation angle alone.
        EarthFrame f = frame;
        double rpom[3][3], rc2t[3][3], itrs[3] = {site.itrs[0], site.itrs[1], site.itrs[2]},
                                       gcrs[3];
        eraIr(rpom);
        eraC2tcio(f.rc2i, eraEra00(ut1.jd1, ut1.jd2), rpom, rc2t);
        eraTrxp(rc2t, itrs, gcrs);
        for (int i = 0; i < 3; ++i) {
            p.bary[i] += gcrs[i] / ERFA_DAU;
            p.helio[i] += gcrs[i] / ERFA_DAU;
        }
    }
    return p;
}

void star_direction(const Star &star, const JulianDate &tdb, double n[3]) {
    eraS2c(star.ra, star.dec, n);
    if (star.pm_ra == 0 && star.pm_dec == 0)
        return;
    // Uniform motion across the line of sight, as catalogues carry their places (no radial
    // velocity): the unit vector plus the tangential velocity times the years, made unit
    // again. It needs no distance, so a star without a parallax is as stable as any.
    const double sa = std::sin(star.ra), ca = std::cos(star.ra);
    const double sd = std::sin(star.dec), cd = std::cos(star.dec);
    const double east[3] = {-sa, ca, 0}, north[3] = {-sd * ca, -sd * sa, cd};
    const double years = ((tdb.jd1 - star.epoch.jd1) + (tdb.jd2 - star.epoch.jd2)) / ERFA_DJY;
    const double pm_east = star.pm_ra * cd; // back to the rate across the sky
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = n[i] + (pm_east * east[i] + star.pm_dec * north[i]) * years;
    double length;
    eraPn(r, &length, n);
}

double light_time(const double n[3], const double r[3]) {
    // ERFA_AULT is the exact light time of the astronomical unit, DAU / c.
    return (n[0] * r[0] + n[1] * r[1] + n[2] * r[2]) * ERFA_AULT;
}

} // namespace sky
