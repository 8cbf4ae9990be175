#include "asymmetry.h"
#include "median.h"
#include "minimum.h"
#include <algorithm>
#include <cmath>

namespace timing {

namespace {

// the chance under which a stretch of the egress is called real: one symmetric curve in 200
constexpr double ASYMMETRY_CHANCE = 5e-3;

// Whether the points before T, from `from` to `reach` away, stand apart from the curve after
// T at the same distances by more than 3.5 times the noise of their summed difference. The curve
// after is the parabola through three neighbours: a line between sparse points beyond the
// window would still bear the tail's curvature, the same sign at every point. No parabola
// spans a gap, where it misses the tail of the dip.
bool trend_beyond(const Curve &c, double T, double from, double reach, double noise) {
    auto r0 = std::lower_bound(c.t.begin(), c.t.end(), T + from);
    auto r1 = std::upper_bound(c.t.begin(), c.t.end(), T + reach);
    if (r1 - r0 < 3)
        return false;
    const std::size_t lo = std::size_t(r0 - c.t.begin()), hi = std::size_t(r1 - c.t.begin());
    std::vector<double> steps;
    for (std::size_t k = lo + 1; k < hi; ++k)
        steps.push_back(c.t[k] - c.t[k - 1]);
    const double bridge = 3 * upper_median(steps);
    // the weight each point after T carries in the sum, for the variance of the sum
    std::vector<double> weight(hi - lo, 0.0);
    double sum = 0;
    int pairs = 0;
    for (std::size_t i = 0; i < c.t.size() && c.t[i] <= T - from; ++i) {
        const double x = 2 * T - c.t[i];
        if (x > T + reach)
            continue;
        std::size_t k = std::size_t(std::lower_bound(r0, r1, x) - c.t.begin());
        if (k == lo || k == hi)
            continue;
        // the third point: the nearer of the neighbours beyond the two that bracket x
        const bool below = k >= lo + 2, above = k + 1 < hi;
        if (!below && !above)
            continue;
        const std::size_t first =
            below && (!above || x - c.t[k - 2] < c.t[k + 1] - x) ? k - 2 : k - 1;
        const std::size_t p[3] = {first, first + 1, first + 2};
        if (c.t[p[1]] - c.t[p[0]] > bridge || c.t[p[2]] - c.t[p[1]] > bridge)
            continue;
        double level = 0;
        for (int a = 0; a < 3; ++a) {
            double l = 1;
            for (int b = 0; b < 3; ++b)
                if (b != a)
                    l *= (x - c.t[p[b]]) / (c.t[p[a]] - c.t[p[b]]);
            level += l * c.m[p[a]];
            weight[p[a] - lo] += l;
        }
        sum += level - c.m[i];
        ++pairs;
    }
    if (pairs < 3)
        return false;
    double variance = pairs;
    for (double l : weight)
        variance += l * l;
    return std::fabs(sum) > 3.5 * noise * std::sqrt(variance);
}

} // namespace

unsigned judge(const Curve &c, const SymmetricFit &f, double noise) {
    unsigned flags = 0;
    const std::size_t a = f.first, b = f.last;
    const int n = f.n();
    int before = 0;
    for (std::size_t i = a; i < b; ++i)
        before += c.t[i] < f.T;
    const int after = n - before;

    // both branches covered out to half the window
    if (n == 0 || c.t[a] > f.T - f.w / 2 || c.t[b - 1] < f.T + f.w / 2 || before < 3 || after < 3)
        flags |= flag_partial;
    if (n < 15 || before < 5 || after < 5)
        flags |= flag_few_points;

    // a gap: a spacing of more than 5 times the median spacing of the window
    if (n >= 3) {
        std::vector<double> gaps;
        for (std::size_t i = a + 1; i < b; ++i)
            gaps.push_back(c.t[i] - c.t[i - 1]);
        double widest = *std::max_element(gaps.begin(), gaps.end());
        if (widest > 5 * upper_median(gaps))
            flags |= flag_gap;
    }

    // asymmetry: an egress stretched against the ingress fits beyond what noise does
    if (!(flags & flag_few_points)) {
        const Asymmetry s = test_asymmetry(c, f.T, f.w);
        if (s.ok && s.p < ASYMMETRY_CHANCE)
            flags |= flag_asymmetric;
    }

    // a trend: the levels beyond the window on the two sides, each point before the minimum
    // against the curve after it at the same distance, so that the dip's tails cancel
    const double reach = std::min({3 * f.w, f.T - c.t.front(), c.t.back() - f.T});
    if (reach > 1.5 * f.w && noise > 0 && trend_beyond(c, f.T, 1.25 * f.w, reach, noise))
        flags |= flag_trend;
    return flags;
}

bool time_minimum(const Curve &c, double guess, double w, double noise, const FitOptions &o,
                  Minimum &out) {
    FitOptions with_noise = o;
    with_noise.noise = noise;
    SymmetricFit f = fit_symmetric(c, guess, w, with_noise);
    if (!f.ok)
        return false;
    out.fit = f;
    out.time = f.T;
    out.error = f.error;
    out.n = f.n();
    out.w = f.w;
    out.flags = judge(c, f, noise);
    double kt = 0, ke = 0;
    if (kvw_column(c, f.T, f.w, kt, ke)) {
        out.kvw_time = kt;
        out.kvw_error = ke;
    }
    return true;
}

} // namespace timing
