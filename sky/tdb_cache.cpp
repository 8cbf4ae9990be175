#include "sky/tdb_cache.h"
#include <cmath>
#include <erfa.h>
#include <erfam.h>

namespace sky {

namespace {

TdbCache::Node make_node(const JulianDate &tt) {
    // the site's solar time S is 2 pi ut + elong: ut 0.25 with elong 0 gives S = pi/2
    double centre = eraDtdb(tt.jd1, tt.jd2, 0, 0, 0, 0);
    return {centre, eraDtdb(tt.jd1, tt.jd2, 0.25, 0, 1, 0) - centre,
            eraDtdb(tt.jd1, tt.jd2, 0, 0, 1, 0) - centre,
            eraDtdb(tt.jd1, tt.jd2, 0, 0, 0, 1) - centre};
}

} // namespace

double tdb_minus_tt(const JulianDate &tt, double ut_fraction, const Site &site) {
    // TT stands in for TDB in eraDtdb's argument (the difference changes the result by far
    // less than a nanosecond)
    return site.given ? eraDtdb(tt.jd1, tt.jd2, ut_fraction, site.elong, site.u, site.v)
                      : eraDtdb(tt.jd1, tt.jd2, ut_fraction, 0, 0, 0);
}

TdbCache::TdbCache() : grid_(make_node) {}

double TdbCache::value(const JulianDate &tt, double ut_fraction, const Site &site, bool always) {
    const Node *a, *b;
    double x;
    if (!grid_.bracket(tt, always, a, b, x))
        return tdb_minus_tt(tt, ut_fraction, site);
    auto lerp = [x](double p, double q) { return p + (q - p) * x; };
    double dt = lerp(a->centre, b->centre);
    if (site.given) {
        double s = std::fmod(ut_fraction, 1.0) * ERFA_D2PI + site.elong;
        dt += site.u * (lerp(a->u_sin, b->u_sin) * std::sin(s) +
                        lerp(a->u_cos, b->u_cos) * std::cos(s)) +
              site.v * lerp(a->v, b->v);
    }
    return dt;
}

} // namespace sky
