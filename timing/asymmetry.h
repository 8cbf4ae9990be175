// Whether the egress of a minimum is wider or narrower than its ingress beyond the noise.
//
// Two models are fitted to the whole dip, out past the contacts to the level around it
// (twice the half-width of the timing window): an even profile f(|t - T| / W) about a
// free centre T, and the same profile whose time scale is W e^(-rho/2) before T and
// W e^(rho/2) after it, so that the egress is e^rho times as wide as the ingress. f is a
// cubic spline in |t - T| / W, flat at the centre, its number of knots the one of least
// Bayesian information. Both fits are least squares by Gauss-Newton with the coefficients,
// T (and rho) free. The drop of the residual sum from the one to the other over the residual
// variance, an F ratio with 1 and n - p degrees of freedom (p parameters of the stretched
// model), is the likelihood ratio (Wilks 1938) for a small sample: its chance from a
// symmetric minimum follows from Student's t. The flag also asks the same of the stretch
// over its error from the curvature of the fit (Wald 1943), which a weakly held stretch
// fails. The stretch is the form the difference of the branches takes when one is wider,
// and what a shift of T cannot take up; the misfit of the profile, borne alike by both
// models, largely cancels in the ratio. The knots follow the data, so that at low noise the
// profile keeps up with the contacts of a deep eclipse.
//
// Wilks, S. S. 1938, Annals of Mathematical Statistics 9, 60: the large-sample distribution
// of the likelihood ratio for testing composite hypotheses. Wald, A. 1943, Transactions of
// the American Mathematical Society 54, 426: tests of statistical hypotheses concerning
// several parameters when the number of observations is large. Student's t as a normal
// deviate: Abramowitz, M. & Stegun, I. A. 1964, Handbook of Mathematical Functions, 26.7.8.
#pragma once
#include "curve.h"

namespace timing {

struct Asymmetry {
    bool ok = false;      // both fits converged
    double stretch = 1;   // the width of the egress over that of the ingress
    double statistic = 0; // the smaller of the F ratio and the Wald statistic, as the
                          // square of a normal deviate
    double p = 1;         // the chance of a statistic as large from a symmetric minimum
    int n = 0;            // points fitted
};

// The test about the fitted centre T of the minimum whose timing window has half-width w.
Asymmetry test_asymmetry(const Curve &c, double T, double w);

} // namespace timing
