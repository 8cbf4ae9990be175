// What the fits share: the weights, the scaled polynomial and the statistics of a fit.
#pragma once
#include "fit.h"

namespace ocfit::detail {

// 1/sigma of a used point when weighted, else 1.
inline double weight(const Data &d, const Point &x) {
    return d.weighted ? 1 / x.error : 1.0;
}

// The polynomial in the scaled epoch u = (E - Eref)/Escale, a + b u + c u^2, as the
// corrections of M0 and P and Q; jac receives d(M0, P, Q)/d(a, b, c).
void polynomial_to_elements(const Data &d, double a, double b, double c, double &dM0, double &dP,
                            double &q, Eigen::Matrix3d &jac);

// chi2, n, k, the reduced chi2, AIC and BIC of a fit whose p is set; cov (of the
// weighted problem) scaled by the reduced chi2 with equal weights.
void finish(const Data &d, Fit &f);

// Leaves out the minima farther than s.clip sigma from the model that describes the
// points best once each candidate has left out its own: the parabola, or with lite the
// parabola with the light-time term. Returns how many are left out.
int leave_out_outliers(Data &d, const Settings &s, bool lite);

} // namespace ocfit::detail
