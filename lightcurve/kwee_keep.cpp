/*
 * Filters one record into the curve, leaving NTOT alone when it is rejected.
 */
#include "kwee_curve.h"
#include <cmath>

void kwee_keep(const double &t, const float &y, const double &Tb, const float &x0, const float &W,
               KweeCurve &curve, std::int32_t &status) {
    status = kwee_going;
    // Subtract before narrowing: near 2450000 a float resolves only 0.25 day.
    float dt = float(t - Tb);
    // The negated test also drops a NaN time.
    if (!(std::fabs(dt - x0) < W))
        return;
    if (curve.NTOT >= KWEE_TABLE) {
        status = kwee_too_many;
        return;
    }
    curve.X[curve.NTOT] = dt;
    curve.Y[curve.NTOT] = y;
    curve.NTOT = curve.NTOT + 1;
}
