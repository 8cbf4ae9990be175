#include "minima.h"
#include <algorithm>
#include <cmath>

namespace ocfit {

bool add_minimum(Minima &m, const Minimum &x, double tolerance) {
    // a repeat lies in the same cell of the time or a neighbouring one
    // times beyond any cell (not finite, or absurdly far) share the outermost ones
    double cell = std::floor(x.time / tolerance);
    long long c = cell >= -4e18 && cell <= 4e18 ? (long long)cell
                  : cell > 0                    ? 4000000000000000000LL
                                                : -4000000000000000000LL;
    for (long long k = c - 1; k <= c + 1; ++k) {
        auto [lo, hi] = m.cells.equal_range(k);
        for (auto it = lo; it != hi; ++it) {
            const Minimum &y = m.minima[std::size_t(it->second)];
            if (y.source != x.source && (y.type == 2) == (x.type == 2) &&
                std::fabs(y.time - x.time) <= tolerance) {
                ++m.repeated;
                return false;
            }
        }
    }
    m.cells.emplace(c, int(m.minima.size()));
    m.minima.push_back(x);
    return true;
}

int with_errors(const Minima &m) {
    return int(std::count_if(m.minima.begin(), m.minima.end(),
                             [](const Minimum &x) { return x.error > 0; }));
}

} // namespace ocfit
