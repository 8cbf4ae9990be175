// What a conversion needs to know besides the time: the star, the observer's site and the
// coordinates that were typed into eclipta for its legacy HJD.
#pragma once
#include "sky/julian_date.h"

namespace sky {

// ICRS place of the star at an epoch, with its space motion.
struct Star {
    double ra = 0, dec = 0; // radians
    double pm_ra = 0,
           pm_dec = 0;   // d(ra)/dt (not times cos dec) and d(dec)/dt, radians per Julian year
    double parallax = 0; // arc seconds; 0 for unknown
    JulianDate epoch{2451545.0, 0}; // TDB, J2000.0 unless given
};

// Proper motion as catalogues give it (mas/yr, the one in right ascension times cos dec)
// into the star's rates.
void set_proper_motion(Star &star, double pm_ra_cosdec_mas, double pm_dec_mas);
// The epoch as a Julian year (2000.0, 2016.0), TDB.
void set_epoch(Star &star, double julian_year);

// The observer on the WGS84 ellipsoid; `given` false for the Earth's centre.
struct Site {
    bool given = false;
    double itrs[3] = {0, 0, 0}; // metres, terrestrial frame
    double elong = 0;           // east longitude, radians
    double u = 0, v = 0;        // km from the Earth's axis, km north of the equator
};

// From geodetic longitude (east), latitude (degrees) and height (metres); false when
// ERFA refuses them.
bool make_site(double lon_deg, double lat_deg, double height_m, Site &site);

// The right ascension and declination of the star as eclipta took them, radians, used as
// they are (eclipta applies no precession).
struct LegacyStar {
    double RArad = 0, DECrad = 0;
};

struct Setup {
    Star star;
    Site site;
    LegacyStar legacy;
};

} // namespace sky
