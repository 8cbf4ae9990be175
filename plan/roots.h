// Events as roots: where a function of time crosses zero, and where it is highest or lowest.
#pragma once
#include <functional>

namespace plan {

using Function = std::function<double(double)>;

// The root of f in [a, b], where f(a) and f(b) differ in sign (fa, fb given), to within
// tol, by Brent's method (inverse quadratic interpolation guarded by bisection; R. P.
// Brent, Algorithms for Minimization without Derivatives, 1973, ch. 4).
double find_root(const Function &f, double a, double b, double fa, double fb, double tol);

// The t in [a, b] where f is largest (sign +1) or smallest (sign -1), by golden-section
// search to within tol; f must have one extremum of that kind there.
double find_extremum(const Function &f, double a, double b, int sign, double tol);

} // namespace plan
