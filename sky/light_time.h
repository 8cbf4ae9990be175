// The light time along the star's direction from the observer to the Solar System's
// barycentre (BJD) or to the Sun's centre (precise HJD).
//
// The delay is the plane-wave Roemer delay n . r / c, as astropy's light_travel_time gives
// it. Left out, with their size:
//   - the Shapiro delay in the Sun's field, -(2GM/c^3) ln(1 - cos theta) with 2GM/c^3 =
//     9.85 us and theta the star's angle from the Sun: within +-7 us for stars more than
//     90 degrees from the Sun, a yearly swing of about 20 us for a star that comes within
//     30 degrees of it, more closer to the Sun (the planets add less than 0.1 us);
//   - the curvature of the wavefront, (r^2 - (n . r)^2) / (2 c D) for a star at distance D:
//     up to 1.2 us per mas of parallax (40 us for a star at 30 pc, 1.2 us at 1 kpc);
//   - UT1 - UTC (the site turns with UTC in place of UT1): up to 0.9 s of rotation, at most
//     1.4 us; polar motion, below 0.05 us;
//   - the radial velocity of the star (taken as 0 in its motion), and the light time of the
//     star's own motion: for a star 500 km/s across the sky at 3"/yr, 1 us of light time
//     after a century.
// The Earth comes from eraEpv00, within 13.4 km (45 us) of JPL DE405 over 1900-2100, 4.6 km
// (15 us) rms; astropy's "builtin" ephemeris is the same series.
#pragma once
#include "sky/earth_cache.h"
#include "sky/julian_date.h"
#include "sky/setup.h"

namespace sky {

// The celestial-to-intermediate matrix of the IAU 2006/2000A precession-nutation at TT.
// It moves by less than 1 mas in the minutes a conversion spans, so one serves them all.
struct EarthFrame {
    double rc2i[3][3];
};
EarthFrame earth_frame(const JulianDate &tt);

// The observer relative to the barycentre and to the Sun, AU, ICRS axes: the Earth's
// centre from eraEpv00 at TDB, plus the site turned into the GCRS with the Earth rotation
// angle of ut1 and the frame's matrix.
struct ObserverPlace {
    double bary[3];
    double helio[3];
};
ObserverPlace observer_place(const Site &site, const EarthFrame &frame, const JulianDate &ut1,
                             const JulianDate &tdb);
// The same with the Earth's centre given (EarthCache).
ObserverPlace observer_place(const Site &site, const EarthFrame &frame, const JulianDate &ut1,
                             const EarthPlace &earth);

// The unit vector to the star at TDB, carried from the epoch by its proper motion as a
// uniform motion across the line of sight (no radial velocity; the parallax is not needed).
void star_direction(const Star &star, const JulianDate &tdb, double n[3]);

// n . r / c, seconds, for r in AU.
double light_time(const double n[3], const double r[3]);

} // namespace sky
