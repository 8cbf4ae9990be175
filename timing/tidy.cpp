#include "curve.h"
#include "median.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace timing {

int tidy(Curve &c) {
    const bool errors = !c.e.empty();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < c.t.size(); ++i)
        if (std::isfinite(c.t[i]) && std::isfinite(c.m[i]) &&
            (!errors || (std::isfinite(c.e[i]) && c.e[i] > 0)))
            order.push_back(i);
    int dropped = int(c.t.size() - order.size());
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return c.t[a] < c.t[b]; });
    Curve s;
    s.scale = c.scale;
    for (std::size_t i : order) {
        s.t.push_back(c.t[i]);
        s.m.push_back(c.m[i]);
        if (errors)
            s.e.push_back(c.e[i]);
    }
    c = std::move(s);
    return dropped;
}

namespace {

// magnitudes from the curve's median beyond which a value is no measurement
constexpr double FAR_MAGNITUDES = 10;

// Keeps the first n points; returns how many went.
int keep_first(Curve &c, std::size_t n) {
    const int gone = int(c.t.size() - n);
    c.t.resize(n);
    c.m.resize(n);
    if (!c.e.empty())
        c.e.resize(n);
    return gone;
}

// Leaves out in place the points i for which drop(i, kept) holds, kept the count of points
// kept before i (which stand at 0..kept-1). Returns the number left out.
template <class Drop> int drop_points(Curve &c, Drop drop) {
    const bool errors = !c.e.empty();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < c.t.size(); ++i) {
        if (drop(i, kept))
            continue;
        c.t[kept] = c.t[i];
        c.m[kept] = c.m[i];
        if (errors)
            c.e[kept] = c.e[i];
        ++kept;
    }
    return keep_first(c, kept);
}

// Marks of no measurement (99.999, -99): no eclipse is that deep, and their spike would
// hide the minimum beside them.
int drop_far_magnitudes(Curve &c) {
    if (c.m.empty())
        return 0;
    const double middle = median(c.m);
    return drop_points(
        c, [&](std::size_t i, std::size_t) { return std::fabs(c.m[i] - middle) > FAR_MAGNITUDES; });
}

// Repeats of a point in time, magnitude and error (a file given twice): the same
// measurement twice would pass for two.
int drop_repeated_points(Curve &c) {
    const bool errors = !c.e.empty();
    return drop_points(c, [&](std::size_t i, std::size_t kept) {
        // the points kept at this time stand just before, the curve in time order
        for (std::size_t j = kept; j > 0 && c.t[j - 1] == c.t[i]; --j)
            if (c.m[j - 1] == c.m[i] && (!errors || c.e[j - 1] == c.e[i]))
                return true;
        return false;
    });
}

// Points at one time merged into their mean, weighted by the errors where given, with the
// error of that mean: neighbours at a spacing of 0 would pass their difference for the
// noise. Returns the number merged into others.
int merge_same_times(Curve &c) {
    const bool errors = !c.e.empty();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < c.t.size();) {
        std::size_t end = i;
        double sum_w = 0, sum_wm = 0;
        for (; end < c.t.size() && c.t[end] == c.t[i]; ++end) {
            const double w = errors ? 1 / (c.e[end] * c.e[end]) : 1;
            sum_w += w;
            sum_wm += w * c.m[end];
        }
        c.t[kept] = c.t[i];
        c.m[kept] = sum_wm / sum_w;
        if (errors)
            c.e[kept] = 1 / std::sqrt(sum_w);
        ++kept;
        i = end;
    }
    return keep_first(c, kept);
}

} // namespace

Screened screen(Curve &c) {
    Screened s;
    // marks first, so that none is merged into a measurement at its time
    s.far = drop_far_magnitudes(c);
    s.repeated = drop_repeated_points(c);
    s.merged = merge_same_times(c);
    return s;
}

} // namespace timing
