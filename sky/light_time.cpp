#include "sky/light_time.h"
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
    ObserverPlace p;
    double pvh[2][3], pvb[2][3];
    (void)eraEpv00(tdb.jd1, tdb.jd2, pvh, pvb); // +1 only outside 1900-2100, told by the caller
    for (int i = 0; i < 3; ++i) {
        p.bary[i] = pvb[0][i];
        p.helio[i] = pvh[0][i];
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
    double ra = star.ra, dec = star.dec;
    if (star.pm_ra != 0 || star.pm_dec != 0) {
        double pmr, pmd, px, rv;
        // A parallax of 0 is allowed: eraPmsafe puts the star far away then.
        (void)eraPmsafe(star.ra, star.dec, star.pm_ra, star.pm_dec, star.parallax, 0.0,
                        star.epoch.jd1, star.epoch.jd2, tdb.jd1, tdb.jd2, &ra, &dec, &pmr, &pmd,
                        &px, &rv);
    }
    eraS2c(ra, dec, n);
}

double light_time(const double n[3], const double r[3]) {
    // ERFA_AULT is the exact light time of the astronomical unit, DAU / c.
    return (n[0] * r[0] + n[1] * r[1] + n[2] * r[2]) * ERFA_AULT;
}

} // namespace sky
