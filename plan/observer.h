// What the observer sees: the star, the Sun and the Moon at the site, on ERFA.
//
// The star-independent part of the ICRS-to-observed transformation (precession-nutation,
// the Earth's motion for the aberration, the site) is found once per night by eraApco13 at
// the night's mean midnight; within the night only the Earth rotation angle is moved on
// (eraAper13). Over twelve hours the parameters so kept drift by less than 0.5" (the
// aberration turns with the Earth's orbit, nutation moves), far below what a plan needs.
// UT1 is taken as UTC (at most 0.9 s of rotation, 14" of altitude) and polar motion as 0.
//
// Altitudes are geometric (no refraction) unless the observer is made with refraction, for
// the star only: then eraAtioq's refraction for the standard atmosphere below. The Sun is
// always geometric, since twilight is counted by the Sun's geometric depression.
#pragma once
#include "plan/site.h"
#include <erfa.h>
#include <erfam.h>

namespace plan {

// The standard atmosphere of --refraction: 10 degrees C, 50 % humidity, light of 0.55 um,
// and the pressure of 1013.25 hPa at sea level reduced to the site's height with the
// scale height of air at 10 degrees C (29.3 m/K times 283.15 K).
struct Atmosphere {
    double pressure_hpa = 0, temperature_c = 10, humidity = 0.5, wavelength_um = 0.55;
};
Atmosphere standard_atmosphere(double height_m);

class Observer {
  public:
    Observer(const Site &site, bool refraction);

    // The star-independent parameters at one moment (UTC JD), for the hours around it.
    struct Night {
        double t = 0;        // UTC JD
        eraASTROM geometric; // no refraction
        eraASTROM refracted; // the star's, with refraction when asked for
        double earth[3];     // the Earth's centre from the Sun, AU, and its velocity,
        double earth_vel[3]; // AU/day, for the Sun and the Moon near t
        double tt_minus_utc; // days
    };
    Night night_at(double utc) const;

    // A star's place in the CIRS for that night (right ascension, declination).
    struct Place {
        double ri = 0, di = 0;
    };
    Place place(const Night &n, double ra, double dec) const;

    // Altitude and azimuth (from north through east) in degrees at UTC t.
    void star(const Night &n, const Place &p, double t, double &alt, double &az) const;
    double star_altitude(const Night &n, const Place &p, double t) const;
    // The star's local hour angle at t, radians in [-pi, pi): 0 at the upper transit, where
    // its altitude is highest, pi at the lower, where it is lowest.
    double hour_angle(const Night &n, const Place &p, double t) const;

    // The Sun's geometric altitude, degrees.
    double sun_altitude(const Night &n, double t) const;
    // The Sun's place in the CIRS at t.
    Place sun_place(const Night &n, double t) const;

    // The Moon's illuminated fraction (from the geocentre) and its distance from the star
    // (from the site), degrees.
    void moon(const Night &n, double t, double ra, double dec, double &illumination,
              double &separation) const;

    const Site &site() const { return site_; }
    bool refraction() const { return refraction_; }
    const Atmosphere &atmosphere() const { return atmosphere_; }

  private:
    // The site's place from the Earth's centre at t, AU, GCRS axes.
    void site_in_gcrs(const Night &n, double t, double au[3]) const;

    Site site_;
    bool refraction_;
    Atmosphere atmosphere_;
    double elong_, phi_; // radians
};

// The rate of the Earth rotation angle, radians per day of UT1.
constexpr double ROTATION_RATE = 2 * ERFA_DPI * 1.00273781191135448;

} // namespace plan
