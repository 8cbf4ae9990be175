#include "kwee_curve.h"
#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831855f; // 2 pi in single precision

} // namespace

void kwee_parabola(const float &x0, const float &Tp, const float &Tm, const float &x02,
                   const float &Tp2, const float &Tm2, const float &S1, const float &S2,
                   const float &S3, const std::int32_t &NTOT, float &A, float &B, float &C,
                   float &vertex, float &VAR, std::int32_t &status) {
    status = kwee_no_parabola;
    // Tp^2 + Tm^2 - 2 x0^2 is H^2/2 in exact arithmetic, but the squares near 1 carry
    // only 24 bits: a fine step can round it to 0.
    const float den = Tp2 + Tm2 - 2 * x02;
    if (den == 0 || Tp - Tm == 0)
        return;
    const float a = (S2 + S3 - 2 * S1) / den;
    const float b = (S2 - S3 + (Tm2 - Tp2) * a) / (Tp - Tm);
    const float c = S1 - a * x02 - b * x0;
    if (a == 0 || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return;
    const float v = b / (-2 * a);
    // Z - 1 with Z = 2 pi NTOT / 16, about 0.3927 NTOT
    const float Zm1 = TWO_PI * float(NTOT) / 16 - 1;
    const float vden = 4 * (a * a) * Zm1;
    if (vden == 0 || !std::isfinite(v) || !std::isfinite(vden))
        return;
    const float var = (4 * a * c - b * b) / vden;
    if (!std::isfinite(var))
        return;
    A = a;
    B = b;
    C = c;
    vertex = v;
    VAR = var;
    status = kwee_going;
}
