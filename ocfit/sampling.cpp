/*
 * Estimates the spread of the fitted and derived quantities by drawing many parameter vectors,
 * either from refits of resampled minima or from a Markov chain about the optimum. Both bring a
 * vector close to the fitted one with near(), turn it into a row of values and hand the rows to
 * summarise(), which reduces each column to percentiles. A given seed fixes the sequence of random
 * numbers, so the order of the draws from the generator is part of the result.
 */
#include "sampling.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace ocfit {

Fit fit_polynomial(const Data &d, Model m);

namespace {

Percentiles percentiles(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    auto at = [&](double q) {
        if (x.empty())
            return double(NAN);
        // Interpolates between neighbours: with five values, q = 0.16 gives k = 0.64, so 0.36 of
        // the first plus 0.64 of the second.
        double k = q * double(x.size() - 1);
        std::size_t i = std::size_t(k);
        double t = k - double(i);
        return i + 1 < x.size() ? x[i] * (1 - t) + x[i + 1] * t : x[i];
    };
    return {at(0.025), at(0.16), at(0.5), at(0.84), at(0.975)};
}

Sampled summarise(const std::string &method, const std::vector<std::vector<double>> &draws,
                  std::size_t rows) {
    Sampled s;
    s.method = method;
    s.samples = int(draws.size());
    // Values that are not finite are dropped column by column, so a row may rest on fewer values
    // than samples says.
    for (std::size_t i = 0; i < rows; ++i) {
        std::vector<double> x;
        x.reserve(draws.size());
        for (const auto &d : draws)
            if (std::isfinite(d[i]))
                x.push_back(d[i]);
        s.rows.push_back(percentiles(std::move(x)));
    }
    return s;
}

// omega near the fitted one, so that its samples do not split at 0 and 360 degrees
Vector near(Vector p, const Vector &best) {
    double two_pi = 2 * std::numbers::pi;
    // Removes whole turns: 355 degrees beside a best of 10 becomes -5.
    p[OMEGA] -= two_pi * std::round((p[OMEGA] - best[OMEGA]) / two_pi);
    // T3 repeats with the period P3, so whole periods are removed likewise; the test keeps a zero
    // period out of the division.
    if (p[P3] > 0)
        p[T3] -= p[P3] * std::round((p[T3] - best[T3]) / p[P3]);
    return p;
}

} // namespace

Sampled bootstrap(const Data &d, const Fit &f, const Elements &e, const Mass &mass, int n,
                  std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    // Resamples only the minima the fit used, so outliers stay out; there must be at least one.
    std::vector<std::size_t> used;
    for (std::size_t j = 0; j < d.points.size(); ++j)
        if (d.used[j])
            used.push_back(j);
    std::uniform_int_distribution<std::size_t> pick(0, used.size() - 1);
    std::vector<std::vector<double>> draws;
    for (int i = 0; i < n; ++i) {
        Data b = d;
        b.points.clear();
        for (std::size_t k = 0; k < used.size(); ++k)
            b.points.push_back(d.points[used[pick(rng)]]);
        b.used.assign(b.points.size(), true);
        // An orbit is refined from the fitted one instead of searched for again. A refit that
        // fails gives no draw, so there can be fewer than n samples.
        Fit g = has_lite(f.model) ? refine(b, f.model, f.p) : fit_polynomial(b, f.model);
        if (g.ok)
            draws.push_back(row_values(f.model, near(g.p, f.p), e, mass));
    }
    return summarise("bootstrap", draws, row_names(f.model).size());
}

Sampled mcmc(const Data &d, const Fit &f, const Elements &e, const Mass &mass, int n,
             std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    // Maps the k columns of the matrices below to places in the full parameter vector.
    std::vector<int> free;
    for (int j = 0; j < PARAMETERS; ++j)
        if (has_parameter(f.model, j))
            free.push_back(j);
    int k = int(free.size());
    int walkers = 2 * k + 2;
    // The floor avoids dividing by zero when the fit is exact.
    double scale = d.weighted ? 1 : 1 / std::max(f.chi2r, 1e-300);
    auto log_p = [&](const Vector &p) {
        // Minus infinity makes the acceptance test below fail, so a walker does not step out of
        // the bounds.
        if (has_lite(f.model) && !(p[A] > 0 && p[P3] > 0 && p[ECC] >= 0 && p[ECC] < 1))
            return -double(INFINITY);
        return -0.5 * scale * chi_square(d, f.model, p);
    };
    // walkers started in a small ball about the optimum, from its covariance
    Eigen::MatrixXd C(k, k);
    for (int a = 0; a < k; ++a)
        for (int b = 0; b < k; ++b)
            C(a, b) = f.cov(free[std::size_t(a)], free[std::size_t(b)]);
    // With C = L L^T, L z has covariance C for normal z. If C is not positive definite, the
    // separate errors are used without their correlations.
    Eigen::LLT<Eigen::MatrixXd> llt(C);
    Eigen::MatrixXd L = llt.info() == Eigen::Success
                            ? Eigen::MatrixXd(llt.matrixL())
                            : Eigen::MatrixXd(C.diagonal().cwiseSqrt().asDiagonal());
    std::normal_distribution<double> gauss;
    std::uniform_real_distribution<double> uniform;
    std::vector<Vector> w(static_cast<std::size_t>(walkers), f.p);
    std::vector<double> lp(static_cast<std::size_t>(walkers));
    for (int i = 0; i < walkers; ++i) {
        for (int tries = 0; tries < 100; ++tries) {
            Eigen::VectorXd z(k);
            for (int a = 0; a < k; ++a)
                z[a] = gauss(rng);
            Eigen::VectorXd dz = 0.1 * L * z;
            Vector p = f.p;
            for (int a = 0; a < k; ++a)
                p[free[std::size_t(a)]] += dz[a];
            // Draws outside the bounds are tried again; after a hundred the walker starts at the
            // optimum itself.
            if (std::isfinite(log_p(p)) || tries == 99) {
                w[std::size_t(i)] = std::isfinite(log_p(p)) ? p : f.p;
                break;
            }
        }
        lp[std::size_t(i)] = log_p(w[std::size_t(i)]);
    }
    // At least two steps, so that the kept half is not empty. For n = 10000 and 18 walkers there
    // are 555 steps, of which the last 278 give 5004 draws.
    int steps = std::max(2, n / walkers);
    std::vector<std::vector<double>> draws;
    long accepted = 0, moves = 0;
    const double a = 2; // the stretch of Goodman and Weare's move
    for (int step = 0; step < steps; ++step)
        for (int i = 0; i < walkers; ++i) {
            // Picks a partner other than walker i by drawing from one fewer and stepping over i.
            int j = int(uniform(rng) * (walkers - 1));
            if (j >= i)
                ++j;
            // Runs from 1/2 to 2 as the uniform number goes from 0 to 1.
            double z = std::pow((a - 1) * uniform(rng) + 1, 2) / a;
            Vector y = w[std::size_t(j)] + z * (w[std::size_t(i)] - w[std::size_t(j)]);
            double ly = log_p(y);
            // The term (k - 1) ln z corrects for the stretch changing volume in k dimensions;
            // without it the chain would sample the wrong distribution.
            double accept = (k - 1) * std::log(z) + ly - lp[std::size_t(i)];
            ++moves;
            if (std::log(uniform(rng)) < accept) {
                w[std::size_t(i)] = y;
                lp[std::size_t(i)] = ly;
                ++accepted;
            }
            // After a rejected move the old position counts again, as the chain's weights require.
            if (step >= steps / 2)
                draws.push_back(row_values(f.model, near(w[std::size_t(i)], f.p), e, mass));
        }
    Sampled s = summarise("mcmc", draws, row_names(f.model).size());
    s.acceptance = moves ? double(accepted) / double(moves) : 0;
    return s;
}

} // namespace ocfit
