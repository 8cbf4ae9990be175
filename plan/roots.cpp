/*
 * Two searches on a function of one variable: find_root closes in on a sign change, find_extremum
 * on a peak or a trough.
 */
#include "plan/roots.h"
#include <cmath>
#include <utility>

namespace plan {

// Brent's method. fa and fb must be f(a) and f(b), with opposite signs unless one is zero.
double find_root(const Function &f, double a, double b, double fa, double fb, double tol) {
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    double c = a, fc = fa, d = b - a, e = d;
    for (int i = 0; i < 100; ++i) {
        // Keeps the root between b and c; b holds the smaller residual after the swap below.
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0)
            return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            double s = fb / fa, p, q;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                double r = fb / fc;
                q = fa / fc;
                p = s * (2 * m * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            // An interpolated step must stay within three quarters of the way to c and under half
            // the step before last; otherwise the interval is halved.
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = e = m;
            }
        } else {
            d = e = m;
        }
        a = b;
        fa = fb;
        // Moves by at least tol, so b cannot stall.
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
    }
    return b;
}

double find_extremum(const Function &f, double a, double b, int sign, double tol) {
    // Golden section, for a single extremum in [a, b]; sign is 1 for a maximum, -1 for a minimum.
    // On [0, 1] the points are 0.382 and 0.618, and one is reused after each cut.
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = sign * f(x1), f2 = sign * f(x2);
    while (b - a > tol) {
        if (f1 > f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = sign * f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = sign * f(x2);
        }
    }
    return (a + b) / 2;
}

} // namespace plan
