#include "symmetric_fit.h"
#include "find.h"
#include "median.h"
#include "spread.h"
#include "window_fit.h"
#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace timing {

namespace {

// residuals scattered by more than this times the noise of one value hold misfit
constexpr double MISFIT = 1.5;
// ... where the dip is deeper than this many times their scatter: a shallower one is fitted
// to within the noise by a few terms, and residuals above a noise beside the window there
// mean that noise is low by chance (over the honesty sweep such windows scattered at
// 1.02-1.10 times the true noise, and their errors scaled to it were too small)
constexpr double MISFIT_DEPTH = 40;
// the noise measured beside the window counts this many residuals a triplet: the median of
// independent sizes has the efficiency of the median absolute deviation, 0.37 (neighbouring
// triplets share points, which leaves 0.25 on pure noise, but counted so the errors of the
// honesty sweep came out too large)
constexpr double BESIDE_WORTH = 0.37;
// the noise beside the window stands at least this far below the curve's only by chance:
// the same ratio the choice between line and cubic allows (point_noise)
constexpr double BESIDE_LOW = 1.5;
// shifts of the points along the curve for the misfit's spread
constexpr int SHIFTS = 50;

// Whether the points of the window [T - w, T + w] leave a stretch bare, inside or at either
// end: wider than 3 median spacings and than a tenth of w. Then a misfit of the model no
// longer cancels between the branches.
bool bare_stretch(const std::vector<double> &t, double T, double w) {
    if (t.size() < 3)
        return true;
    std::vector<double> d;
    for (std::size_t i = 1; i < t.size(); ++i)
        d.push_back(t[i] - t[i - 1]);
    double widest =
        std::max({*std::max_element(d.begin(), d.end()), t.front() - (T - w), (T + w) - t.back()});
    return widest > std::max(3 * upper_median(d), 0.1 * w);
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

// Half the widths of the intervals of centres about tau whose residual sum at fixed centre
// exceeds its least by no more than s2 (the variance of one residual) and by no more than
// 9 s2: the likelihood's own intervals of one and of three sigma, wider than the
// covariance's where the sum is flat about its least. One walk out from tau serves both.
struct Profile {
    double one = 0, three = 0;
};

Profile profile_halfwidths(const Window &win, double tau, double step, double s2) {
    const double at = linear_fit(win, tau, 0, nullptr);
    if (!std::isfinite(at) || !(step > 0))
        return {};
    step /= 4;
    const double level[2] = {s2, 9 * s2};
    double least[2] = {at, at}, edge[2][2] = {{0, 0}, {0, 0}};
    for (int side = 0; side < 2; ++side) {
        const double dir = side == 0 ? -1 : 1;
        bool open[2] = {true, true};
        double prev = at;
        for (int k = 1; k <= 400 && (open[0] || open[1]); ++k) {
            const double x = k * step;
            if (std::fabs(tau + dir * x) >= 0.75)
                break;
            const double rss = linear_fit(win, tau + dir * x, 0, nullptr);
            if (!std::isfinite(rss))
                break;
            for (int l = 0; l < 2; ++l) {
                if (!open[l])
                    continue;
                least[l] = std::min(least[l], rss);
                edge[l][side] = x;
                if (rss - least[l] > level[l]) {
                    // the crossing between the last two steps
                    const double target = least[l] + level[l];
                    edge[l][side] -= step * (rss - target) / std::max(rss - prev, 1e-300);
                    open[l] = false;
                }
            }
            prev = rss;
        }
    }
    return {(edge[0][0] + edge[0][1]) / 2, (edge[1][0] + edge[1][1]) / 2};
}

// The centre fitted with K terms from the centre tau (in units of the window), and the
// centre's element of the inverse normal matrix; false when the fit fails or does not hold
// the centre (its covariance singular).
bool centre_with(Window win, int K, double tau, double &centre, double &var) {
    win.K = K;
    Eigen::VectorXd q;
    if (K < 1 || win.n <= K + 3 || !refit(win, tau, q))
        return false;
    Eigen::MatrixXd J(win.n, K + 2);
    jacobian(win, q, J);
    Eigen::MatrixXd cov = (J.transpose() * J).inverse();
    if (!(cov(0, 0) > 0))
        return false;
    centre = q[0];
    var = cov(0, 0);
    return true;
}

} // namespace

double SymmetricFit::model(double t) const {
    return even_model((t - T) / w, K, c.data());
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
        if (!refit(win, 0, p))
            return f;
        T = win.Tref + p[0] * w;
        if (std::fabs(T - guess) > w)
            return f;
    }
    // the fit, its residuals and the covariance error
    Eigen::VectorXd r(win.n);
    residuals(win, p, r);
    Eigen::MatrixXd J(win.n, win.K + 2);
    jacobian(win, p, J);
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
    if (o.fit_only) {
        f.ok = f.error > 0 && std::isfinite(f.error);
        return f;
    }
    // a residual scatter well above the curve's noise is misfit, not noise
    double widen = std::sqrt(double(win.n) / (win.n - np)), noise_share = 1, dof = win.n - np;
    // the noise beside the window (out to 4 half-widths), where there are enough points:
    // free of the minimum's curvature, which raises the estimate over the whole curve where
    // the points are few
    double noise = o.noise;
    int beside = 0;
    std::size_t near_first = 0, near_last = 0;
    window_range(c, T, 4 * w, near_first, near_last);
    const double outside = point_noise(c, near_first, near_last, T - w, T + w, &beside);
    // the noise's own degrees of freedom: its triplets, beside the window or over the curve
    double noise_dof = BESIDE_WORTH * double(std::max<std::size_t>(c.t.size(), 3) - 2);
    // (never below the curve's by more than chance gives: the lower of two figures is
    // low by chance more often than either, and the misfit's test then fires on noise)
    if (noise > 0 && beside >= 20 && outside > 0 && outside <= noise) {
        noise = std::max(outside, noise / BESIDE_LOW);
        noise_dof = BESIDE_WORTH * beside;
    }
    // the residuals' scatter, on their degrees of freedom (in magnitudes: they may be weighted)
    const double own = f.rms * widen;
    const double depth = std::fabs(f.model(T + w) - f.model(T));
    const bool misfit = noise > 0 && own > MISFIT * noise && depth > MISFIT_DEPTH * own;
    const bool bare = bare_stretch(s.t, T, w);
    if (misfit) {
        noise_share = noise / own;
        widen *= noise_share;
        dof = noise_dof;
    } else if (beside >= 10 && outside > 0) {
        // the residuals' variance, measured on few degrees of freedom where the window is
        // short, pooled with the noise beside it: a variance low by chance then no longer
        // makes an error too small, and the time scatters closer to a normal law
        const double m = BESIDE_WORTH * beside;
        const double pooled = (dof * own * own + m * outside * outside) / (dof + m);
        noise_share = std::sqrt(pooled) / own;
        widen *= noise_share;
        dof += m;
    }
    // the shift the misfit makes on points that do not mirror each other: the misfit taken
    // out of the residuals above, or, where a stretch of the window is bare, one too small
    // to raise the residuals' scatter, which there still moves T. The projection of the
    // averaged residuals misses a misfit that changes faster than the average: where the
    // residuals hold misfit, the shift is at least the spread of the centre as the points
    // fall elsewhere along the curve
    if (misfit || bare)
        f.misfit_error = std::fabs(misfit_shift(win, p[0], r, J, cov)) * w;
    if (misfit)
        f.misfit_error = std::max(f.misfit_error, sampling_spread(c, win, p, SHIFTS));
    f.noise_share = noise_share;
    f.dof = dof;
    // the interval of Delta chi^2 = 1, and a third of that of Delta chi^2 = 9, which is
    // wider where the sum flattens away from its least: three errors then still cover it
    const double s2_noise = s2 * noise_share * noise_share; // one residual's, at the noise
    const Profile prof = profile_halfwidths(win, p[0], f.cov_error / w, s2_noise);
    f.profile_error = std::max(prof.one, prof.three / 3) * w;
    // the choice of degree is itself uncertain where a neighbouring degree explains the data
    // nearly as well: the centres of K - 1 and K + 1 terms count by their Bayesian weight
    {
        const double bic = win.n * std::log(rss / win.n);
        double weights = 1, spread = 0, bias2 = 0;
        for (int K : {win.K - 1, win.K + 1}) {
            double centre = 0, var = 0;
            if (!centre_with(win, K, p[0], centre, var))
                continue;
            // where the branches do not mirror each other, the misfit of a degree too low for
            // the shape moves T, the more so the more points there are: the centre of K + 1
            // terms, nearly free of it, differs from T by that bias and by noise whose
            // variance is the difference of the two variances (of an efficient estimate and
            // a consistent one). Its square less that variance estimates the bias's square
            if (bare && K > win.K)
                bias2 =
                    (centre - p[0]) * (centre - p[0]) - s2_noise * std::max(0.0, var - cov(0, 0));
            Window other = win;
            other.K = K;
            const double rss_k = linear_fit(other, centre, 0, nullptr);
            if (!(rss_k > 0) || !std::isfinite(rss_k))
                continue;
            const double weight = std::exp(-0.5 * (win.n * std::log(rss_k / win.n) - bic +
                                                   (K - win.K) * std::log(double(win.n))));
            weights += weight;
            spread += weight * (centre - p[0]) * (centre - p[0]);
        }
        f.model_error = std::max(std::sqrt(spread / weights), std::sqrt(std::max(0.0, bias2))) * w;
    }

    // the bootstrap: the model plus residuals drawn with replacement, widened to the
    // degrees of freedom, each refitted from the fit
    if (o.resamples > 1) {
        std::vector<double> fitted(std::size_t(win.n)), y(std::size_t(win.n));
        for (int i = 0; i < win.n; ++i)
            fitted[std::size_t(i)] = s.y[std::size_t(i)] + r[i] / s.sw[std::size_t(i)];
        std::mt19937_64 rng(0x6d696e696d61ULL ^ std::uint64_t(win.n));
        std::uniform_int_distribution<int> pick(0, win.n - 1);
        Window boot = win;
        boot.y = y.data();
        Spread centres;
        for (int b = 0; b < o.resamples; ++b) {
            for (int i = 0; i < win.n; ++i)
                y[std::size_t(i)] =
                    fitted[std::size_t(i)] + widen * r[pick(rng)] / s.sw[std::size_t(i)];
            // the degree is chosen again for each resample, among its neighbours
            boot.K = choose_terms(boot, std::min(o.max_terms, 30), p[0], win.K - 1, win.K + 1);
            Eigen::VectorXd q;
            if (refit(boot, p[0], q))
                centres.add(q[0] - p[0]);
        }
        if (centres.count > 1) {
            f.boot_error = w * centres.sd();
            f.error = f.boot_error;
        }
    }
    // a weakly held centre: the sum flat about its least, the bootstrap's spread too narrow
    if (f.profile_error > f.error)
        f.error = f.profile_error;
    f.error = std::hypot(f.error, f.model_error, f.misfit_error);
    // the scatter of the residuals is itself measured on few points: the time then
    // scatters as Student's t of that many degrees of freedom about the truth, whose
    // standard deviation is sqrt(nu / (nu - 2)) times the error from the residuals
    if (dof > 2)
        f.error *= std::sqrt(dof / (dof - 2));
    f.ok = f.error > 0 && std::isfinite(f.error);
    return f;
}

} // namespace timing
