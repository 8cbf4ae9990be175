#include "kwee_curve.h"

void kwee_prepare(KweeCurve &curve, float &H, std::int32_t &status) {
    const std::int32_t NTOT = curve.NTOT;
    if (NTOT < 2) {
        status = kwee_too_few;
        return;
    }
    for (std::int32_t k = 0; k + 1 < NTOT; ++k) {
        // strictly rising times: no slope divides by zero, and every grid time inside the
        // kept points has its segment ahead of the previous one
        if (!(curve.X[k + 1] > curve.X[k])) {
            status = kwee_not_rising;
            return;
        }
    }
    for (std::int32_t k = 0; k + 1 < NTOT; ++k)
        curve.D[k] = (curve.Y[k + 1] - curve.Y[k]) / (curve.X[k + 1] - curve.X[k]);
    H = (curve.X[NTOT - 1] - curve.X[0]) / float(NTOT - 1);
    status = kwee_going;
}
