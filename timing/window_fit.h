// The least-squares pieces of the symmetric fit over the points of one window: the even
// model about a centre, its linear fit at a fixed centre, its refinement by
// Levenberg-Marquardt, and the shift of the centre that the model's misfit makes.
#pragma once
#include "curve.h"
#include <Eigen/Dense>
#include <cstddef>
#include <vector>

namespace timing {

// The points of one fit, and the model about the centre Tref + tau w: with u = (t - Tref)
// / w - tau and x = 2 u^2 - 1, m = sum_k c_k T_k(x), k = 0..K.
struct Window {
    const double *t, *y, *sw; // sw: the square root of each weight
    int n;
    double Tref, w;
    int K;
};

// Chebyshev polynomials T_k(x) and their derivatives, k = 0..K.
void chebyshev(double x, int K, double *T, double *dT);

// The even model of coefficients c_0..c_K at u, in units of the window from the centre.
double even_model(double u, int K, const double *c);

// The linear fit of terms 0..K (and odd terms u, u^3, ...) about a fixed centre tau:
// coefficients and residual sum; infinity when the fit cannot be formed.
double linear_fit(const Window &win, double tau, int odd, Eigen::VectorXd *coef);

// Levenberg-Marquardt from p = (tau, c_0..c_K); false when it leaves the window or does
// not converge.
bool refine(const Window &win, Eigen::VectorXd &p);

// The fit of terms 0..K from the centre tau: the linear fit there, then Levenberg-Marquardt
// from it; q = (tau, c_0..c_K). False where either fails.
bool refit(const Window &win, double tau, Eigen::VectorXd &q);

// The weighted residuals at p and their Jacobian.
void residuals(const Window &win, const Eigen::VectorXd &p, Eigen::VectorXd &r);
void jacobian(const Window &win, const Eigen::VectorXd &p, Eigen::MatrixXd &J);

// The points of the curve in [first, last), with the square roots of their weights.
struct Points {
    std::vector<double> t, y, sw;
    int n() const { return int(t.size()); }
};
Points window_points(const Curve &c, std::size_t first, std::size_t last);

// The points [first, last) of the curve inside [T - w, T + w].
void window_range(const Curve &c, double T, double w, std::size_t &first, std::size_t &last);

// The shift of the centre (in window units) that the misfit of the fit p makes where the
// points do not mirror each other, from the residuals r averaged against |u| and projected
// on the fit through its covariance. Where the points mirror each other it vanishes.
double misfit_shift(const Window &win, double tau, const Eigen::VectorXd &r,
                    const Eigen::MatrixXd &J, const Eigen::MatrixXd &cov);

// The spread of the centre (in days) as the points of the window fall elsewhere along the
// curve: the model p plus its residuals folded about the centre and interpolated in
// |t - T|, sampled at the window's times shifted by up to half a median spacing either way
// and refitted, `shifts` times.
double sampling_spread(const Curve &c, const Window &win, const Eigen::VectorXd &p, int shifts);

} // namespace timing
