#include "lightcurve/kwee_curve.h"
#include "minimum.h"
#include <algorithm>

namespace timing {

bool kvw_column(const Curve &c, double T0, double W, double &time, double &error) {
    static KweeCurve curve;
    static KweeGrid grid;
    curve.NTOT = 0;
    double Tb = 0;
    float x0 = 0;
    kwee_base(T0, Tb, x0);
    std::int32_t status = kwee_going;
    // only the points near the window can fall in it (kwee_keep decides the edges itself,
    // in its single precision, so the margin is wide)
    auto from = std::lower_bound(c.t.begin(), c.t.end(), T0 - 2 * W);
    auto to = std::upper_bound(c.t.begin(), c.t.end(), T0 + 2 * W);
    for (auto i = std::size_t(from - c.t.begin());
         i < std::size_t(to - c.t.begin()) && status == kwee_going; ++i)
        kwee_keep(c.t[i], float(c.m[i]), Tb, x0, float(W), curve, status);
    if (status != kwee_going)
        return false;
    double tmin = T0;
    float err = 0, H0 = 0;
    KweePassValues last;
    kwee_solve(curve, Tb, x0, false, grid, tmin, err, H0, last, status);
    if (status != kwee_found)
        return false;
    time = tmin;
    error = err;
    return true;
}

} // namespace timing
