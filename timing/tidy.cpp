#include "curve.h"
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

int drop_repeated_times(Curve &c) {
    const bool errors = !c.e.empty();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < c.t.size(); ++i) {
        if (kept > 0 && c.t[i] == c.t[kept - 1])
            continue;
        c.t[kept] = c.t[i];
        c.m[kept] = c.m[i];
        if (errors)
            c.e[kept] = c.e[i];
        ++kept;
    }
    const int dropped = int(c.t.size() - kept);
    c.t.resize(kept);
    c.m.resize(kept);
    if (errors)
        c.e.resize(kept);
    return dropped;
}

} // namespace timing
