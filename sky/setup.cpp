/*
 * Turns catalogue and geodetic values into the radians, metres and kilometres that Star and Site
 * hold.
 */
#include "sky/setup.h"
#include <cmath>
#include <erfa.h>
#include <erfam.h>

namespace sky {

void set_proper_motion(Star &star, double pm_ra_cosdec_mas, double pm_dec_mas) {
    const double mas = ERFA_DAS2R / 1000;
    // Dividing by cos(dec) needs star.dec set beforehand: at dec 60 degrees, 10 mas/yr across the
    // sky becomes 20 mas/yr in ra.
    star.pm_ra = pm_ra_cosdec_mas * mas / std::cos(star.dec);
    star.pm_dec = pm_dec_mas * mas;
}

void set_epoch(Star &star, double julian_year) {
    eraEpj2jd(julian_year, &star.epoch.jd1, &star.epoch.jd2);
}

bool make_site(double lon_deg, double lat_deg, double height_m, Site &site) {
    double elong = lon_deg * ERFA_DD2R;
    double xyz[3];
    if (eraGd2gc(ERFA_WGS84, elong, lat_deg * ERFA_DD2R, height_m, xyz) != 0)
        return false;
    site.given = true;
    for (int i = 0; i < 3; ++i)
        site.itrs[i] = xyz[i];
    site.elong = elong;
    site.u = std::hypot(xyz[0], xyz[1]) / 1000;
    site.v = xyz[2] / 1000;
    return true;
}

} // namespace sky
