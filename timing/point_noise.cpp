#include "find.h"
#include "median.h"
#include <algorithm>
#include <cmath>

namespace timing {

namespace {

// Ratio by which the cubic's figure must fall below the line's before it is taken: on pure
// noise at uneven spacing the line's figure passes it by chance over 2.5 % of stretches of
// 20 points and 0.1 % of 50 (numpy), so that the choice seldom takes the lower by chance.
constexpr double CURVED = 1.5;

// Points whose neighbours reach into [from, to] are left out.
bool outside(const Curve &c, std::size_t first, std::size_t last, double from, double to) {
    return !(c.t[last] >= from && c.t[first] <= to);
}

// Each point against the line through its two neighbours, over the root of 1 + w1^2 + w2^2.
std::vector<double> line_sizes(const Curve &c, std::size_t first, std::size_t last, double from,
                               double to) {
    std::vector<double> sizes;
    for (std::size_t k = first + 1; k + 1 < last; ++k) {
        double span = c.t[k + 1] - c.t[k - 1];
        if (!(span > 0) || !outside(c, k - 1, k + 1, from, to))
            continue;
        double w1 = (c.t[k + 1] - c.t[k]) / span, w2 = (c.t[k] - c.t[k - 1]) / span;
        double r = c.m[k] - (w1 * c.m[k - 1] + w2 * c.m[k + 1]);
        sizes.push_back(std::fabs(r) / std::sqrt(1 + w1 * w1 + w2 * w2));
    }
    return sizes;
}

// Each point against the cubic through its two neighbours on each side (Lagrange weights
// at uneven spacing), over the root of 1 + the weights' squares: free of the curve's shape
// up to its third derivative.
std::vector<double> cubic_sizes(const Curve &c, std::size_t first, std::size_t last, double from,
                                double to) {
    std::vector<double> sizes;
    for (std::size_t k = first + 2; k + 2 < last; ++k) {
        if (!outside(c, k - 2, k + 2, from, to))
            continue;
        const std::size_t near[4] = {k - 2, k - 1, k + 1, k + 2};
        double r = c.m[k], sum_w2 = 1;
        bool spaced = true;
        for (std::size_t i : near) {
            double w = 1;
            for (std::size_t j : near)
                if (j != i) {
                    spaced = spaced && c.t[i] != c.t[j];
                    w *= (c.t[k] - c.t[j]) / (c.t[i] - c.t[j]);
                }
            r -= w * c.m[i];
            sum_w2 += w * w;
        }
        const double size = std::fabs(r) / std::sqrt(sum_w2);
        if (spaced && std::isfinite(size))
            sizes.push_back(size);
    }
    return sizes;
}

// the median of |N(0, sigma)| is 0.6745 sigma
double figure(const std::vector<double> &sizes) {
    return sizes.empty() ? 0 : median(sizes) / 0.674489750196;
}

} // namespace

double point_noise(const Curve &c, double from, double to, int *used) {
    return point_noise(c, 0, c.t.size(), from, to, used);
}

double point_noise(const Curve &c, std::size_t first, std::size_t last, double from, double to,
                   int *used) {
    const std::vector<double> line = line_sizes(c, first, last, from, to),
                              cubic = cubic_sizes(c, first, last, from, to);
    const double by_line = figure(line), by_cubic = figure(cubic);
    // the line is the more efficient where the curve is nearly straight from point to point;
    // where its figure stands well above the cubic's, it bears the curvature of steep branches
    const bool curved = by_cubic > 0 && CURVED * by_cubic < by_line;
    if (used)
        *used = int(curved ? cubic.size() : line.size());
    return curved ? by_cubic : by_line;
}

} // namespace timing
