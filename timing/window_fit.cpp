/*
 * Fits a curve that mirrors itself about an unknown centre tau to the points of one window. A
 * linear solve at a fixed centre gives the coefficients, and Levenberg-Marquardt then frees the
 * centre from that start. The same Model serves the refinement and the callers who want residuals
 * or derivatives. The T and dT buffers hold 32 terms, so K must not exceed 31.
 */
#include "window_fit.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <unsupported/Eigen/LevenbergMarquardt>

namespace timing {

namespace {

// The weighted residuals of the fit of p = (tau, c_0..c_K) and their Jacobian.
struct Model : Eigen::DenseFunctor<double> {
    const Window &win;
    Model(const Window &w) : DenseFunctor(w.K + 2, w.n), win(w) {}
    int operator()(const InputType &p, ValueType &f) const {
        for (int i = 0; i < win.n; ++i) {
            const double u = (win.t[i] - win.Tref) / win.w - p[0];
            f[i] = win.sw[i] * (even_model(u, win.K, p.data() + 1) - win.y[i]);
        }
        return 0;
    }
    int df(const InputType &p, JacobianType &J) const {
        double T[32], dT[32];
        for (int i = 0; i < win.n; ++i) {
            double u = (win.t[i] - win.Tref) / win.w - p[0];
            chebyshev(2 * u * u - 1, win.K, T, dT);
            double slope = 0;
            for (int k = 0; k <= win.K; ++k) {
                slope += p[k + 1] * dT[k];
                J(i, k + 1) = win.sw[i] * T[k];
            }
            // Chain rule through x = 2u^2 - 1: dx/du is 4u and du/dtau is -1, so at u = 0.5 the
            // factor is -2.
            J(i, 0) = win.sw[i] * slope * (-4 * u);
        }
        return 0;
    }
};

} // namespace

// Both kinds of polynomial come from three-term recurrences. For x = 0.5, T_2 is -0.5, dT_2 is 2 *
// 1 = 2 and dT_3 is 3 * 0 = 0.
void chebyshev(double x, int K, double *T, double *dT) {
    double u_prev = 0, u = 1; // U_{k-1}, of the second kind, for T_k' = k U_{k-1}
    T[0] = 1;
    dT[0] = 0;
    if (K >= 1) {
        T[1] = x;
        dT[1] = 1;
    }
    for (int k = 2; k <= K; ++k)
        T[k] = 2 * x * T[k - 1] - T[k - 2];
    for (int k = 1; k <= K; ++k) {
        dT[k] = k * u;
        double next = (k == 1 ? 2 * x : 2 * x * u - u_prev);
        u_prev = u;
        u = next;
    }
}

double even_model(double u, int K, const double *c) {
    double T[32], dT[32];
    chebyshev(2 * u * u - 1, K, T, dT);
    double m = 0;
    for (int k = 0; k <= K; ++k)
        m += c[k] * T[k];
    return m;
}

double linear_fit(const Window &win, double tau, int odd, Eigen::VectorXd *coef) {
    const int p = win.K + 1 + odd;
    // At least one point more than coefficients is required: K = 3 without odd terms needs 5. That
    // also gives refit enough points once tau is free.
    if (win.n <= p)
        return std::numeric_limits<double>::infinity();
    Eigen::MatrixXd A(win.n, p);
    Eigen::VectorXd b(win.n);
    double T[32], dT[32];
    for (int i = 0; i < win.n; ++i) {
        double u = (win.t[i] - win.Tref) / win.w - tau;
        chebyshev(2 * u * u - 1, win.K, T, dT);
        for (int k = 0; k <= win.K; ++k)
            A(i, k) = win.sw[i] * T[k];
        double odd_power = u;
        for (int j = 0; j < odd; ++j, odd_power *= u * u)
            A(i, win.K + 1 + j) = win.sw[i] * odd_power;
        b[i] = win.sw[i] * win.y[i];
    }
    Eigen::VectorXd x = A.colPivHouseholderQr().solve(b);
    if (coef)
        *coef = x;
    return (A * x - b).squaredNorm();
}

bool refine(const Window &win, Eigen::VectorXd &p) {
    Model model(win);
    Eigen::LevenbergMarquardt<Model> lm(model);
    lm.setMaxfev(200);
    lm.setXtol(1e-10);
    lm.setFtol(1e-12);
    auto status = lm.minimize(p);
    // p is changed in place even when the result is false. The last test keeps the centre within w
    // of Tref.
    return status != Eigen::LevenbergMarquardtSpace::ImproperInputParameters &&
           status != Eigen::LevenbergMarquardtSpace::TooManyFunctionEvaluation &&
           std::isfinite(p[0]) && std::fabs(p[0]) < 1;
}

bool refit(const Window &win, double tau, Eigen::VectorXd &q) {
    Eigen::VectorXd coef;
    if (!std::isfinite(linear_fit(win, tau, 0, &coef)))
        return false;
    q.resize(win.K + 2);
    q[0] = tau;
    q.tail(win.K + 1) = coef;
    return refine(win, q);
}

// r must already have n entries, since the model assigns elements without resizing.
void residuals(const Window &win, const Eigen::VectorXd &p, Eigen::VectorXd &r) {
    Model model(win);
    model(p, r);
}

// J must come in sized n by K + 2.
void jacobian(const Window &win, const Eigen::VectorXd &p, Eigen::MatrixXd &J) {
    Model model(win);
    model.df(p, J);
}

Points window_points(const Curve &c, std::size_t first, std::size_t last) {
    Points s;
    for (std::size_t i = first; i < last; ++i) {
        s.t.push_back(c.t[i]);
        s.y.push_back(c.m[i]);
        // The weight is 1/e^2, so an error of 0.01 gives 100 here.
        s.sw.push_back(c.e.empty() ? 1.0 : 1.0 / c.e[i]);
    }
    return s;
}

// Binary searches, so the times must ascend. Both edges count: times 7, 8, 10, 12, 13 with T = 10
// and w = 2 give first 1, last 4.
void window_range(const Curve &c, double T, double w, std::size_t &first, std::size_t &last) {
    first = std::size_t(std::lower_bound(c.t.begin(), c.t.end(), T - w) - c.t.begin());
    last = std::size_t(std::upper_bound(c.t.begin(), c.t.end(), T + w) - c.t.begin());
}

} // namespace timing
