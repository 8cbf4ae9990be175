// The minima of the stars that can be observed in the nights of a plan.
#pragma once
#include "plan/nights.h"
#include "plan/observer.h"
#include "plan/stars.h"
#include <string>
#include <vector>

namespace plan {

struct Constraints {
    double min_altitude = 20; // the star's, degrees
    double sun_limit = -12;   // the Sun's geometric altitude below which it is night, degrees
    bool partial = false;     // also the minima of which only the mid-point is observable
    double duration = NAN;    // D for the stars that give none, hours; NaN: DEFAULT_PHASES P
    Scale scale = Scale::hjd; // of the elements that name none
};

// With no D given anywhere, an eclipse is taken to last this part of the period: the
// eclipses of the Algol-type stars observers time last from a tenth to a fifth of it.
constexpr double DEFAULT_PHASES = 0.15;

struct Minimum {
    int star = 0; // index into the stars
    bool secondary = false;
    double epoch = 0;                   // E, a half or the secondary's phase added for a secondary
    double mid = 0, start = 0, end = 0; // UTC JD at the site
    double duration = 0;                // hours
    bool assumed = false;               // D assumed from the period
    double alt_start = 0, alt_mid = 0, alt_end = 0, az_mid = 0; // degrees
    double sun_start = 0, sun_end = 0;                          // degrees
    double moon_illumination = 0, moon_separation = 0;          // fraction, degrees
    bool whole = false;
    double seen_from = 0, seen_to = 0; // the observable part of the eclipse, UTC JD
};

struct Plan {
    std::vector<Minimum> minima;       // by time of mid-minimum, then by star
    std::vector<std::string> problems; // stars left out, with the reason
};

Plan plan_minima(const Observer &obs, const Nights &nights, const std::vector<Target> &stars,
                 const Constraints &c);

} // namespace plan
