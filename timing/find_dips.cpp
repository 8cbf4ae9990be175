#include "find.h"
#include "median.h"
#include <algorithm>
#include <cmath>

namespace timing {

namespace {

double quantile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    auto at = v.begin() + std::ptrdiff_t(q * double(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

// The running median of m points about each point.
std::vector<double> running_median(const std::vector<double> &y, int m) {
    const int n = int(y.size()), h = m / 2;
    std::vector<double> s(y.size()), part;
    for (int i = 0; i < n; ++i) {
        int a = std::max(0, i - h), b = std::min(n, i + h + 1);
        part.assign(y.begin() + a, y.begin() + b);
        s[std::size_t(i)] = upper_median(part);
    }
    return s;
}

// Where the smoothed curve, going out from point j by step (-1 or +1), first falls to the
// level: the time, interpolated between the points on either side. False when the data
// end first.
bool crossing(const Curve &c, const std::vector<double> &s, std::size_t j, int step, double level,
              double &t) {
    long k = long(j);
    while (true) {
        long next = k + step;
        if (next < 0 || next >= long(s.size()))
            return false;
        if (s[std::size_t(next)] <= level) {
            double s0 = s[std::size_t(k)], s1 = s[std::size_t(next)];
            double f = s0 > s1 ? (s0 - level) / (s0 - s1) : 0.5;
            t = c.t[std::size_t(k)] + f * (c.t[std::size_t(next)] - c.t[std::size_t(k)]);
            return true;
        }
        k = next;
    }
}

} // namespace

std::vector<Dip> find_dips(const Curve &c, double noise) {
    std::vector<Dip> dips;
    const std::size_t n = c.t.size();
    if (n < 7)
        return dips;
    int m = int(std::lround(std::sqrt(double(n)) / 2));
    m = std::clamp(m, 5, 25) | 1;
    std::vector<double> s = running_median(c.m, m);
    // the median of m values scatters by 1.2533 sigma / sqrt(m)
    const double noise_s = 1.2533 * noise / std::sqrt(double(m));
    const double base = quantile(s, 0.15);
    const double enter = base + 6 * noise_s, stay = base + 3 * noise_s;

    std::size_t i = 0;
    while (i < n) {
        if (!(s[i] > enter)) {
            ++i;
            continue;
        }
        // the run: from where the curve rose above `stay` to where it falls below it
        std::size_t a = i, b = i;
        while (a > 0 && s[a - 1] > stay)
            --a;
        while (b + 1 < n && s[b + 1] > stay)
            ++b;
        i = b + 1;
        if (b - a + 1 < 3)
            continue;
        std::size_t j = a;
        for (std::size_t k = a; k <= b; ++k)
            if (s[k] > s[j])
                j = k;
        // the level about the dip: the smoothed curve just outside the run
        std::size_t len = b - a + 1;
        std::vector<double> outside;
        for (std::size_t k = a >= len ? a - len : 0; k < a; ++k)
            outside.push_back(s[k]);
        for (std::size_t k = b + 1; k < std::min(n, b + 1 + len); ++k)
            outside.push_back(s[k]);
        Dip d;
        d.level = outside.empty() ? base : quantile(outside, 0.5);
        d.depth = s[j] - d.level;
        if (!(d.depth > 5 * noise_s))
            continue;
        // the window reaches 1.8 half-depth half-widths from the middle: a tenth of the depth
        // of a Gaussian dip, about the first and last contacts of an eclipse
        double half = d.level + d.depth / 2;
        double lh = 0, rh = 0;
        bool left = crossing(c, s, j, -1, half, lh), right = crossing(c, s, j, +1, half, rh);
        if (left && right) {
            d.guess = (lh + rh) / 2;
            d.w = 1.8 * (rh - lh) / 2;
        } else {
            // one branch only: its half-depth point gives the scale
            d.guess = c.t[j];
            double h = left ? c.t[j] - lh : right ? rh - c.t[j] : (c.t[b] - c.t[a]) / 2;
            d.w = 1.8 * std::max(h, 0.0);
        }
        if (d.w > 0)
            dips.push_back(d);
    }
    return dips;
}

} // namespace timing
