/*
 * Splits the approximate time into base day and offset, then takes a curve already read through
 * preparation and passes.
 */
#include "kwee_curve.h"
#include <cmath>

void kwee_base(const double &T0, double &Tb, float &x0) {
    // working times count from the base day, T0 truncated toward zero
    Tb = T0 - std::fmod(T0, 1.0);
    // For T0 = 2450000.75, Tb is 2450000 and x0 is 0.75.
    x0 = float(T0 - Tb);
}

void kwee_solve(KweeCurve &curve, const double &Tb, const float &x0, const bool &records,
                KweeGrid &grid, double &tmin, float &err, float &H0, KweePassValues &last,
                std::int32_t &status) {
    err = 0;
    H0 = 0;
    last = KweePassValues{};
    float centre = x0;
    float H = 0;
    kwee_prepare(curve, H, status);
    // Saved before the passes can halve H; still 0 if preparation failed.
    H0 = H;
    if (status == kwee_going)
        kwee_passes(curve, Tb, centre, H, grid, tmin, err, last, records, status);
    if (status != kwee_found)
        err = 0;
}
