// The nights of a plan at a site: from one upper transit of the Sun to the next, each with
// its dark part, where the Sun stands below the chosen altitude.
#pragma once
#include "plan/observer.h"
#include <vector>

namespace plan {

struct NightSpan {
    int year = 0, month = 0, day = 0;            // the date of its evening, at the site's mean time
    double noon = 0, next_noon = 0;              // the Sun's highest points around it, UTC JD
    double midnight = 0;                         // the Sun's lowest point
    double sun_at_midnight = 0, sun_at_noon = 0; // degrees
    // The dark part [dusk, dawn], when there is one; dusk is noon when the Sun is already
    // below the limit at noon (polar night), dawn next_noon when it stays below.
    bool dark = false;
    double dusk = 0, dawn = 0;
    Observer::Night sky; // the star-independent parameters, at the mean midnight
};

struct Nights {
    std::vector<NightSpan> nights;
    // The dark parts, the ones that touch at a noon of polar night joined, in time order.
    struct Interval {
        double from, to;
    };
    std::vector<Interval> dark;

    // The night whose span holds t, or -1.
    int night_of(double t) const;
    // The dark interval that holds t, or -1.
    int dark_of(double t) const;
    // Whether some dark interval comes within margin of t.
    bool dark_near(double t, double margin) const;
    double start() const { return nights.front().noon; }
    double end() const { return nights.back().next_noon; }
};

// count nights from the evening of year-month-day at the site (mean solar time), with the
// dark part where the Sun's geometric altitude is below sun_limit degrees.
Nights find_nights(const Observer &obs, int year, int month, int day, int count, double sun_limit);

// Root and extremum tolerance of the events, days (half a second).
constexpr double EVENT_TOLERANCE = 0.5 / 86400;

} // namespace plan
