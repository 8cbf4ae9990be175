#include "asymmetry.h"
#include "median.h"
#include "minimum.h"
#include <algorithm>
#include <cmath>

namespace timing {

namespace {

// the chance under which a stretch of the egress is called real: one symmetric curve in 200
constexpr double ASYMMETRY_CHANCE = 5e-3;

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
    if (reach > 1.5 * f.w && noise > 0) {
        auto r0 = std::lower_bound(c.t.begin(), c.t.end(), f.T + 1.25 * f.w);
        auto r1 = std::upper_bound(c.t.begin(), c.t.end(), f.T + reach);
        // no difference across a gap, where the line between its ends misses the dip's tail
        std::vector<double> steps;
        for (auto it = r0 + (r0 != c.t.begin() ? 0 : 1); it < r1; ++it)
            steps.push_back(*it - *(it - 1));
        const double bridge = steps.empty() ? INFINITY : 3 * upper_median(steps);
        double sum = 0;
        int pairs = 0;
        for (std::size_t i = 0; i < c.t.size() && c.t[i] <= f.T - 1.25 * f.w; ++i) {
            double d = f.T - c.t[i];
            if (d > reach)
                continue;
            auto at = std::lower_bound(r0, r1, f.T + d);
            if (at == r0 || at == r1)
                continue;
            std::size_t k = std::size_t(at - c.t.begin());
            if (c.t[k] - c.t[k - 1] > bridge)
                continue;
            double x = (f.T + d - c.t[k - 1]) / (c.t[k] - c.t[k - 1]);
            sum += c.m[k - 1] + x * (c.m[k] - c.m[k - 1]) - c.m[i];
            ++pairs;
        }
        // each difference carries the noise of about 1.5 values
        if (pairs >= 3 && std::fabs(sum / pairs) > 4 * noise * std::sqrt(1.5 / pairs))
            flags |= flag_trend;
    }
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
