#include "asymmetry.h"
#include "window_fit.h"
#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace timing {

namespace {

// the dip and the level about it: twice the timing window, past the contacts
constexpr double REACH = 2.0;
// knots at most, and the coefficients' basis holds this many terms and 2 more
constexpr int MAX_KNOTS = 60;

// The profile: a cubic spline in s = |t - T| / scale, flat at s = 0, with m - 1 inner knots
// evenly spread over [0, 1]. Basis 1, s^2, s^3, (s - k_j)^3 for s > k_j; the points of the
// stretched side may reach past s = 1, where the spline goes on as its last cubic.
int terms(int m) {
    return m + 2;
}

void basis(double s, int m, double *B, double *dB) {
    B[0] = 1;
    dB[0] = 0;
    B[1] = s * s;
    dB[1] = 2 * s;
    B[2] = s * s * s;
    dB[2] = 3 * s * s;
    for (int j = 1; j < m; ++j) {
        double x = s - double(j) / m;
        B[2 + j] = x > 0 ? x * x * x : 0;
        dB[2 + j] = x > 0 ? 3 * x * x : 0;
    }
}

struct Fit {
    bool ok = false;
    double T = 0, rho = 0, rss = 0;
    double rho_var = 0; // the variance of rho per unit variance of a residual
    Eigen::VectorXd c;
};

// The model's residuals (weighted) and, when J is given, its Jacobian in the order
// T, coefficients, rho (the last only when stretched).
double evaluate(const Points &s, double W, int m, double T, double rho, const Eigen::VectorXd &c,
                bool stretched, Eigen::VectorXd &r, Eigen::MatrixXd *J) {
    const int p = terms(m);
    double B[MAX_KNOTS + 2], dB[MAX_KNOTS + 2];
    double rss = 0;
    for (int i = 0; i < s.n(); ++i) {
        const double d = s.t[std::size_t(i)] - T;
        const double side = d < 0 ? -1 : 1;
        const double scale = W * std::exp(side * rho / 2);
        const double x = std::fabs(d) / scale;
        basis(x, m, B, dB);
        double f = 0, slope = 0;
        for (int k = 0; k < p; ++k) {
            f += c[k] * B[k];
            slope += c[k] * dB[k];
        }
        const double sw = s.sw[std::size_t(i)];
        r[i] = sw * (s.y[std::size_t(i)] - f);
        rss += r[i] * r[i];
        if (J) {
            (*J)(i, 0) = sw * slope * (-side / scale);
            for (int k = 0; k < p; ++k)
                (*J)(i, 1 + k) = sw * B[k];
            if (stretched)
                (*J)(i, 1 + p) = sw * slope * x * (-side / 2);
        }
    }
    return rss;
}

// Gauss-Newton from T0 with halved steps where a step does not lower the sum.
Fit fit(const Points &s, double W, int m, double T0, bool stretched) {
    Fit out;
    const int p = terms(m), q = 1 + p + (stretched ? 1 : 0);
    if (s.n() <= q + 2)
        return out;
    double T = T0, rho = 0;
    Eigen::VectorXd c = Eigen::VectorXd::Zero(p), r(s.n());
    Eigen::MatrixXd J(s.n(), q);
    // the coefficients at the start, a linear fit
    evaluate(s, W, m, T, rho, c, stretched, r, &J);
    c = J.middleCols(1, p).colPivHouseholderQr().solve(r);
    double rss = evaluate(s, W, m, T, rho, c, stretched, r, &J);
    bool settled = false;
    for (int it = 0; it < 40 && !settled; ++it) {
        Eigen::VectorXd step = J.colPivHouseholderQr().solve(r);
        if (!step.allFinite())
            return out;
        bool better = false;
        Eigen::VectorXd rt(s.n());
        for (int half = 0; half < 12 && !better; ++half, step /= 2) {
            double Tt = T + step[0], rhot = stretched ? rho + step[1 + p] : 0;
            Eigen::VectorXd ct = c + step.segment(1, p);
            double rt_ss = evaluate(s, W, m, Tt, rhot, ct, stretched, rt, nullptr);
            if (rt_ss < rss) {
                better = true;
                settled = rss - rt_ss < 1e-10 * rt_ss;
                T = Tt;
                rho = rhot;
                c = ct;
                rss = evaluate(s, W, m, T, rho, c, stretched, r, &J);
            }
        }
        if (!better)
            break;
    }
    if (!(std::fabs(T - T0) < W / 2) || !(std::fabs(rho) < 2))
        return out;
    out.ok = true;
    out.T = T;
    out.rho = rho;
    out.rss = rss;
    out.c = c;
    if (stretched) {
        Eigen::MatrixXd info = J.transpose() * J;
        Eigen::MatrixXd cov = info.completeOrthogonalDecomposition().pseudoInverse();
        out.rho_var = cov(1 + p, 1 + p);
    }
    return out;
}

} // namespace

Asymmetry test_asymmetry(const Curve &c, double T, double w) {
    Asymmetry a;
    const double W = REACH * w;
    std::size_t first = 0, last = 0;
    window_range(c, T, W, first, last);
    const Points s = window_points(c, first, last);
    a.n = s.n();
    // the profile's knots: the number of least Bayesian information (half its usual penalty,
    // as a profile short of the data leaves a misfit the stretch may take up) for the even fit
    // about the centre of the timing fit, from a list growing by about a third
    const int top = std::min(MAX_KNOTS, (s.n() - 6) / 4);
    double best_bic = std::numeric_limits<double>::infinity();
    int best_m = 0;
    Eigen::VectorXd r(s.n());
    for (int m = 1; m <= top; m = std::max(m + 1, m * 4 / 3)) {
        const int p = terms(m);
        Eigen::MatrixXd J(s.n(), 1 + p);
        evaluate(s, W, m, T, 0, Eigen::VectorXd::Zero(p), false, r, &J);
        Eigen::VectorXd cf = J.rightCols(p).colPivHouseholderQr().solve(r);
        double rss = (r - J.rightCols(p) * cf).squaredNorm();
        if (!(rss > 0) || !std::isfinite(rss))
            break;
        double bic = s.n() * std::log(rss / s.n()) + (p + 1) * std::log(double(s.n())) / 2;
        if (bic < best_bic) {
            best_bic = bic;
            best_m = m;
        }
    }
    if (best_m == 0)
        return a;
    Fit even = fit(s, W, best_m, T, false);
    Fit odd = fit(s, W, best_m, even.ok ? even.T : T, true);
    if (!even.ok || !odd.ok)
        return a;
    const double d = s.n() - terms(best_m) - 2;
    a.ok = true;
    a.stretch = std::exp(odd.rho);
    // the drop of the residual sum over the residual variance: an F ratio of 1 and d
    // degrees of freedom, the square of a Student's t
    const double ratio = (even.rss - std::min(odd.rss, even.rss)) / (odd.rss / d);
    // and the stretch must stand out of its own error: where the data hold it weakly (a
    // shallow dip in strong noise) the sum is flat in rho, and its least lies far out on
    // noise alone, beyond what the ratio's distribution allows
    const double wald = odd.rho * odd.rho / (odd.rho_var * odd.rss / d);
    const double t = std::sqrt(std::max(0.0, std::min(ratio, wald)));
    // t as a normal deviate (Abramowitz & Stegun 26.7.8), within 7 % of the tail's
    // chance at 0.5 % from 20 degrees of freedom on, and exact as they grow
    const double z = t * (1 - 1 / (4 * d)) / std::sqrt(1 + t * t / (2 * d));
    a.statistic = z * z;
    a.p = std::erfc(z / std::sqrt(2.0));
    return a;
}

} // namespace timing
