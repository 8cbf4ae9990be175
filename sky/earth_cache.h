// The Earth's centre relative to the barycentre and to the Sun (eraEpv00 at TDB), computed
// directly or interpolated between nodes for times in order. The interpolation is cubic
// in position and velocity (Hermite): within 1e-11 s of light time of eraEpv00 itself.
#pragma once
#include "sky/julian_date.h"
#include "sky/node_grid.h"

namespace sky {

struct EarthPlace {
    double bary[3], helio[3]; // AU, ICRS axes
};

EarthPlace earth_place(const JulianDate &tdb);

class EarthCache {
  public:
    EarthCache();
    // Interpolated for times in order, else direct.
    EarthPlace at(const JulianDate &tdb) { return place(tdb, false); }
    // Always from the nodes.
    EarthPlace interpolated(const JulianDate &tdb) { return place(tdb, true); }

    struct Node {
        double pv[2][2][3]; // barycentric, heliocentric; position AU, velocity AU/day
    };

  private:
    EarthPlace place(const JulianDate &tdb, bool always);
    NodeGrid<Node> grid_;
};

} // namespace sky
