/*
 * Gives the Earth's place at a TDB, either straight from ERFA or by a cubic between two nodes. The
 * grid makes its nodes with make_node and decides, in bracket, which way is taken; the direct way
 * uses make_node too and drops the velocities.
 */
#include "sky/earth_cache.h"
#include <erfa.h>

namespace sky {

namespace {

EarthCache::Node make_node(const JulianDate &tdb) {
    EarthCache::Node n;
    double pvh[2][3], pvb[2][3];
    (void)eraEpv00(tdb.jd1, tdb.jd2, pvh, pvb); // +1 only outside 1900-2100, told by the caller
    // ERFA's arrays hold position in row 0 and velocity in row 1; the node puts barycentric first,
    // the order place reads.
    for (int i = 0; i < 3; ++i) {
        n.pv[0][0][i] = pvb[0][i];
        n.pv[0][1][i] = pvb[1][i];
        n.pv[1][0][i] = pvh[0][i];
        n.pv[1][1][i] = pvh[1][i];
    }
    return n;
}

} // namespace

EarthPlace earth_place(const JulianDate &tdb) {
    EarthCache::Node n = make_node(tdb);
    EarthPlace p;
    for (int i = 0; i < 3; ++i) {
        p.bary[i] = n.pv[0][0][i];
        p.helio[i] = n.pv[1][0][i];
    }
    return p;
}

EarthCache::EarthCache() : grid_(make_node) {}

EarthPlace EarthCache::place(const JulianDate &tdb, bool always) {
    const Node *a, *b;
    double x;
    if (!grid_.bracket(tdb, always, a, b, x))
        return earth_place(tdb);
    // the cubic Hermite basis over an interval of h days
    const double h = 1.0 / double(NODES_PER_DAY);
    const double x2 = x * x, x3 = x2 * x;
    // The factor h turns AU/day into AU over the interval. At x = 0 only h00 is left, at x = 1
    // only h01, so the curve meets both nodes; at x = 0.5 the weights are 0.5, h/8, 0.5 and -h/8.
    const double h00 = 2 * x3 - 3 * x2 + 1, h10 = (x3 - 2 * x2 + x) * h, h01 = -2 * x3 + 3 * x2,
                 h11 = (x3 - x2) * h;
    EarthPlace p;
    for (int i = 0; i < 3; ++i) {
        p.bary[i] = h00 * a->pv[0][0][i] + h10 * a->pv[0][1][i] + h01 * b->pv[0][0][i] +
                    h11 * b->pv[0][1][i];
        p.helio[i] = h00 * a->pv[1][0][i] + h10 * a->pv[1][1][i] + h01 * b->pv[1][0][i] +
                     h11 * b->pv[1][1][i];
    }
    return p;
}

} // namespace sky
