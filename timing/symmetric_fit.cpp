#include "symmetric_fit.h"
#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <unsupported/Eigen/LevenbergMarquardt>

namespace timing {

namespace {

// Chebyshev polynomials T_k(x) and their derivatives, k = 0..K.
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

// The points of one fit, and the model about the centre Tref + tau w.
struct Window {
    const double *t, *y, *sw; // sw: the square root of each weight
    int n;
    double Tref, w;
    int K;
};

struct Model : Eigen::DenseFunctor<double> {
    const Window &win;
    Model(const Window &w) : DenseFunctor(w.K + 2, w.n), win(w) {}
    int operator()(const InputType &p, ValueType &f) const {
        double T[32], dT[32];
        for (int i = 0; i < win.n; ++i) {
            double u = (win.t[i] - win.Tref) / win.w - p[0];
            chebyshev(2 * u * u - 1, win.K, T, dT);
            double m = 0;
            for (int k = 0; k <= win.K; ++k)
                m += p[k + 1] * T[k];
            f[i] = win.sw[i] * (m - win.y[i]);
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
            J(i, 0) = win.sw[i] * slope * (-4 * u);
        }
        return 0;
    }
};

// The linear fit of terms 0..K (and odd terms) about a fixed centre: coefficients and RSS.
double linear_fit(const Window &win, double tau, int odd, Eigen::VectorXd *coef) {
    const int p = win.K + 1 + odd;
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

// Levenberg-Marquardt from p; false when it leaves the window or does not converge.
bool refine(const Window &win, Eigen::VectorXd &p) {
    Model model(win);
    Eigen::LevenbergMarquardt<Model> lm(model);
    lm.setMaxfev(200);
    lm.setXtol(1e-10);
    lm.setFtol(1e-12);
    auto status = lm.minimize(p);
    return status != Eigen::LevenbergMarquardtSpace::ImproperInputParameters &&
           status != Eigen::LevenbergMarquardtSpace::TooManyFunctionEvaluation &&
           std::isfinite(p[0]) && std::fabs(p[0]) < 1;
}

struct Points {
    std::vector<double> t, y, sw;
};

Points window_points(const Curve &c, std::size_t first, std::size_t last) {
    Points s;
    for (std::size_t i = first; i < last; ++i) {
        s.t.push_back(c.t[i]);
        s.y.push_back(c.m[i]);
        s.sw.push_back(c.e.empty() ? 1.0 : 1.0 / c.e[i]);
    }
    return s;
}

void window_range(const Curve &c, double T, double w, std::size_t &first, std::size_t &last) {
    first = std::size_t(std::lower_bound(c.t.begin(), c.t.end(), T - w) - c.t.begin());
    last = std::size_t(std::upper_bound(c.t.begin(), c.t.end(), T + w) - c.t.begin());
}

// K of least Bayesian information among from..to, about the centre Tref + tau w.
int choose_terms(Window win, int max_terms, double tau = 0, int from = 1, int to = 30) {
    int best = 1;
    double best_bic = std::numeric_limits<double>::infinity();
    int top = std::min({max_terms, (win.n - 4) / 3, to});
    for (int K = std::max(1, from); K <= std::max(1, top); ++K) {
        win.K = K;
        double rss = linear_fit(win, tau, 0, nullptr);
        if (!(rss > 0) || !std::isfinite(rss))
            break;
        // twice the usual penalty of a term: a degree that follows the noise makes a false
        // narrow minimum of small error, while a true misfit lowers the sum far more
        double bic = win.n * std::log(rss / win.n) + 2 * (K + 2) * std::log(double(win.n));
        if (bic < best_bic) {
            best_bic = bic;
            best = K;
        }
    }
    return best;
}

} // namespace

double SymmetricFit::model(double t) const {
    double T_[32], dT[32];
    double u = (t - T) / w;
    chebyshev(2 * u * u - 1, K, T_, dT);
    double m = 0;
    for (int k = 0; k <= K; ++k)
        m += c[std::size_t(k)] * T_[k];
    return m;
}

double fixed_centre_rss(const Curve &c, std::size_t first, std::size_t last, double T, double w,
                        int K, int odd) {
    Points s = window_points(c, first, last);
    Window win{s.t.data(), s.y.data(), s.sw.data(), int(last - first), T, w, K};
    return linear_fit(win, 0, odd, nullptr);
}

SymmetricFit fit_symmetric(const Curve &c, double guess, double w, const FitOptions &o) {
    SymmetricFit f;
    f.w = w;
    if (!(w > 0))
        return f;
    double T = guess;
    std::size_t first = 0, last = 0, was_first = 1, was_last = 0;
    Eigen::VectorXd p;
    Points s;
    Window win{};
    // the window follows the centre until it holds the same points twice
    for (int round = 0; round < 6 && (first != was_first || last != was_last); ++round) {
        was_first = first;
        was_last = last;
        window_range(c, T, w, first, last);
        if (last - first < 5)
            return f;
        s = window_points(c, first, last);
        win = Window{s.t.data(), s.y.data(), s.sw.data(), int(last - first), T, w, 1};
        win.K = choose_terms(win, std::min(o.max_terms, 30));
        Eigen::VectorXd coef;
        if (!std::isfinite(linear_fit(win, 0, 0, &coef)))
            return f;
        p.resize(win.K + 2);
        p[0] = 0;
        p.tail(win.K + 1) = coef;
        if (!refine(win, p))
            return f;
        T = win.Tref + p[0] * w;
        if (std::fabs(T - guess) > w)
            return f;
    }
    // the fit, its residuals and the covariance error
    Model model(win);
    Eigen::VectorXd r(win.n);
    model(p, r);
    Eigen::MatrixXd J(win.n, win.K + 2);
    model.df(p, J);
    const int np = win.K + 2;
    if (win.n <= np)
        return f;
    double rss = r.squaredNorm();
    double s2 = rss / (win.n - np);
    Eigen::MatrixXd cov = (J.transpose() * J).inverse();
    if (!(cov(0, 0) > 0))
        return f;
    f.T = T;
    f.K = win.K;
    f.first = first;
    f.last = last;
    f.rss = rss;
    f.c.assign(p.data() + 1, p.data() + np);
    f.cov_error = w * std::sqrt(s2 * cov(0, 0));
    double sum2 = 0;
    for (int i = 0; i < win.n; ++i)
        sum2 += (r[i] / s.sw[std::size_t(i)]) * (r[i] / s.sw[std::size_t(i)]);
    f.rms = std::sqrt(sum2 / win.n);
    f.error = f.cov_error;

    // the bootstrap: the model plus residuals drawn with replacement, widened to the
    // degrees of freedom, each refitted from the fit
    if (o.resamples > 1) {
        const double widen = std::sqrt(double(win.n) / (win.n - np));
        std::vector<double> fitted(std::size_t(win.n)), y(std::size_t(win.n));
        for (int i = 0; i < win.n; ++i)
            fitted[std::size_t(i)] = s.y[std::size_t(i)] + r[i] / s.sw[std::size_t(i)];
        std::mt19937_64 rng(0x6d696e696d61ULL ^ std::uint64_t(win.n));
        std::uniform_int_distribution<int> pick(0, win.n - 1);
        Window boot = win;
        boot.y = y.data();
        double sum = 0, sumsq = 0;
        int good = 0;
        for (int b = 0; b < o.resamples; ++b) {
            for (int i = 0; i < win.n; ++i)
                y[std::size_t(i)] =
                    fitted[std::size_t(i)] + widen * r[pick(rng)] / s.sw[std::size_t(i)];
            // the degree is chosen again for each resample, among its neighbours
            boot.K = choose_terms(boot, std::min(o.max_terms, 30), p[0], win.K - 1, win.K + 1);
            Eigen::VectorXd q(boot.K + 2), coef;
            if (!std::isfinite(linear_fit(boot, p[0], 0, &coef)))
                continue;
            q[0] = p[0];
            q.tail(boot.K + 1) = coef;
            if (!refine(boot, q))
                continue;
            double dt = q[0] - p[0];
            sum += dt;
            sumsq += dt * dt;
            ++good;
        }
        if (good > 1) {
            double mean = sum / good;
            f.boot_error = w * std::sqrt(std::max(0.0, (sumsq - good * mean * mean) / (good - 1)));
            f.error = f.boot_error;
        }
    }
    f.ok = f.error > 0 && std::isfinite(f.error);
    return f;
}

} // namespace timing
