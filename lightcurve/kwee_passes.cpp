#include "kwee_curve.h"

void kwee_passes(const KweeCurve &curve, const double &Tb, float &x0, float &H, KweeGrid &grid,
                 double &tmin, float &err, std::int32_t &status) {
    status = kwee_going;
    std::int32_t K = 0;
    // K counts the passes: the passes end when K would pass 11
    while (status == kwee_going && K <= 10) {
        K = K + 1;
        kwee_pass(curve, Tb, grid, x0, H, tmin, err, status);
    }
}
