#include "find.h"
#include "median.h"
#include <algorithm>
#include <cmath>

namespace timing {

double point_noise(const Curve &c, double from, double to, int *used) {
    std::vector<double> sizes;
    for (std::size_t k = 1; k + 1 < c.t.size(); ++k) {
        double span = c.t[k + 1] - c.t[k - 1];
        if (!(span > 0) || (c.t[k + 1] >= from && c.t[k - 1] <= to))
            continue;
        double w1 = (c.t[k + 1] - c.t[k]) / span, w2 = (c.t[k] - c.t[k - 1]) / span;
        double r = c.m[k] - (w1 * c.m[k - 1] + w2 * c.m[k + 1]);
        sizes.push_back(std::fabs(r) / std::sqrt(1 + w1 * w1 + w2 * w2));
    }
    if (used)
        *used = int(sizes.size());
    if (sizes.empty())
        return 0;
    // the median of |N(0, sigma)| is 0.6745 sigma
    return upper_median(sizes) / 0.674489750196;
}

} // namespace timing
