// From times of minimum in the scales of their ephemerides to the UTC at the site, exactly:
// sky's way back, the forward conversion of eclipta-bjd inverted to 0.1 ns.
//
// One conversion alone costs some hundred microseconds (the Earth's place, TDB - TT and
// the Earth's orientation, each evaluated several times over). The times of all the stars
// of a plan are therefore converted together in time order through one converter: its
// nodes belong to the site and the time alone, so each serves every star whose minimum
// falls near it, and a time costs a few microseconds.
#pragma once
#include "plan/site.h"
#include "plan/stars.h"
#include <vector>

namespace plan {

struct SiteTime {
    double ra = 0, dec = 0; // the star's ICRS place, radians
    Scale scale = Scale::hjd;
    double t = 0;    // JD on the scale
    double utc = 0;  // JD, UTC at the site
    bool ok = false; // false where the UTC would be before 1960
};

// Each time's utc and ok, in whatever order the times are given.
void convert_to_site(const Site &site, std::vector<SiteTime> &times);

} // namespace plan
