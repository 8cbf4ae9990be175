/*
 * Estimates how far a symmetric model's misfit can move the fitted centre, in two ways.
 * misfit_shift averages the residuals by distance from the centre and projects that average
 * through the covariance, giving a signed shift in half-widths. sampling_spread refits synthetic
 * points, the model plus residuals folded about the centre, at the window's times moved together
 * by random amounts, and returns the centres' scatter in time units.
 */
#include "median.h"
#include "spread.h"
#include "window_fit.h"
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace timing {

double misfit_shift(const Window &win, double tau, const Eigen::VectorXd &r,
                    const Eigen::MatrixXd &J, const Eigen::MatrixXd &cov) {
    const int n = win.n;
    std::vector<std::pair<double, double>> by_distance; // |u|, residual in magnitudes
    for (int i = 0; i < n; ++i)
        by_distance.push_back({std::fabs((win.t[i] - win.Tref) / win.w - tau), r[i] / win.sw[i]});
    std::sort(by_distance.begin(), by_distance.end());
    // prefix[k] sums the k residuals nearest the centre, so each average below takes one
    // subtraction.
    std::vector<double> prefix(std::size_t(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        prefix[std::size_t(i) + 1] = prefix[std::size_t(i)] + by_distance[std::size_t(i)].second;
    // about five points to each average
    const double h = std::max(0.03, 2.5 / n);
    Eigen::VectorXd even(n);
    for (int i = 0; i < n; ++i) {
        const double a = std::fabs((win.t[i] - win.Tref) / win.w - tau);
        // With 20 points h is 0.125, so a point at a = 0.5 averages those from 0.375 to 0.625,
        // both ends included.
        auto lo = std::lower_bound(by_distance.begin(), by_distance.end(),
                                   std::pair<double, double>{a - h, -HUGE_VAL});
        auto hi = std::upper_bound(by_distance.begin(), by_distance.end(),
                                   std::pair<double, double>{a + h, HUGE_VAL});
        const auto from = std::size_t(lo - by_distance.begin()),
                   to = std::size_t(hi - by_distance.begin());
        // The average is in magnitudes and is weighted again to take the place of r.
        even[i] = to > from ? win.sw[i] * (prefix[to] - prefix[from]) / double(to - from) : 0;
    }
    return (cov * (J.transpose() * even))[0];
}

double sampling_spread(const Curve &c, const Window &win, const Eigen::VectorXd &p, int shifts) {
    std::vector<double> d;
    for (int i = 1; i < win.n; ++i)
        d.push_back(win.t[i] - win.t[i - 1]);
    if (d.empty() || shifts < 2)
        return 0;
    const double step = upper_median(d), w = win.w, T = win.Tref + p[0] * w;
    auto model = [&](double t) { return even_model((t - T) / w, win.K, p.data() + 1); };
    // the residuals by distance from the centre, out past the window as far as the shifts go
    std::size_t a = 0, b = 0;
    window_range(c, T, w + 3 * step, a, b);
    std::vector<std::pair<double, double>> fold;
    for (std::size_t i = a; i < b; ++i)
        fold.push_back({std::fabs(c.t[i] - T), c.m[i] - model(c.t[i])});
    std::sort(fold.begin(), fold.end());
    // Linear between neighbours, constant beyond the ends: from (0.1, 0.02) and (0.3, 0.06), x =
    // 0.2 gives 0.04.
    auto misfit = [&](double x) {
        auto at = std::lower_bound(fold.begin(), fold.end(), std::pair{x, -HUGE_VAL});
        if (at == fold.begin())
            return at->second;
        if (at == fold.end())
            return fold.back().second;
        const auto before = at - 1;
        const double span = at->first - before->first;
        return span > 0
                   ? before->second + (x - before->first) / span * (at->second - before->second)
                   : (at->second + before->second) / 2;
    };
    std::vector<double> t(std::size_t(win.n)), y(std::size_t(win.n));
    // The copy keeps win's weights but reads its times and values from t and y, which must not be
    // resized while it is in use.
    Window moved = win;
    moved.t = t.data();
    moved.y = y.data();
    // Seeded from the point count alone, so a repeated fit gets the same shifts.
    std::mt19937_64 rng(0x73616d706c65ULL ^ std::uint64_t(win.n));
    std::uniform_real_distribution<double> shift(-step / 2, step / 2);
    Spread centres;
    for (int k = 0; k < shifts; ++k) {
        const double delta = shift(rng);
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = win.t[i] + delta;
            y[i] = model(t[i]) + misfit(std::fabs(t[i] - T));
        }
        Eigen::VectorXd q;
        if (refit(moved, p[0], q))
            centres.add(q[0] - p[0]);
    }
    return w * centres.sd();
}

} // namespace timing
