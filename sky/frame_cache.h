// The celestial-to-intermediate matrix (eraC2i06a at TT), computed directly or interpolated
// element by element between nodes 1/16 day apart for times in order: within 1e-4 mas,
// below 1e-12 s of light time at a site.
#pragma once
#include "sky/julian_date.h"
#include "sky/light_time.h"
#include "sky/node_grid.h"

namespace sky {

class FrameCache {
  public:
    FrameCache();
    EarthFrame at(const JulianDate &tt) { return frame(tt, false); }
    EarthFrame interpolated(const JulianDate &tt) { return frame(tt, true); }

  private:
    EarthFrame frame(const JulianDate &tt, bool always);
    NodeGrid<EarthFrame> grid_;
};

} // namespace sky
