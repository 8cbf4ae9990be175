// TDB - TT (eraDtdb), computed directly or interpolated between nodes for times in order.
//
// The site's part of eraDtdb is u (a sin S + b cos S) + v c, with S the site's solar time
// and a, b, c slow (yearly and monthly) functions of time: the nodes keep the part at the
// Earth's centre and a, b and c, each from eraDtdb itself, and the site's part is formed
// from them with S of the moment. Linear between nodes 1/16 day apart: within 1 ns.
#pragma once
#include "sky/julian_date.h"
#include "sky/node_grid.h"
#include "sky/setup.h"

namespace sky {

// TDB - TT, seconds, at TT; ut_fraction is the fraction of the UT day from midnight.
double tdb_minus_tt(const JulianDate &tt, double ut_fraction, const Site &site);

class TdbCache {
  public:
    TdbCache();
    double at(const JulianDate &tt, double ut_fraction, const Site &site) {
        return value(tt, ut_fraction, site, false);
    }
    double interpolated(const JulianDate &tt, double ut_fraction, const Site &site) {
        return value(tt, ut_fraction, site, true);
    }

    struct Node {
        double centre, u_sin, u_cos, v; // seconds; the last three per km of u or v
    };

  private:
    double value(const JulianDate &tt, double ut_fraction, const Site &site, bool always);
    NodeGrid<Node> grid_;
};

} // namespace sky
