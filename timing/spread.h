// The standard deviation of values taken one at a time, as of resampled times.
#pragma once
#include <algorithm>
#include <cmath>

namespace timing {

struct Spread {
    double sum = 0, sumsq = 0;
    int count = 0;
    void add(double x) {
        sum += x;
        sumsq += x * x;
        ++count;
    }
    // the sample standard deviation; 0 with fewer than two values
    double sd() const {
        if (count < 2)
            return 0;
        const double mean = sum / count;
        return std::sqrt(std::max(0.0, (sumsq - count * mean * mean) / (count - 1)));
    }
};

} // namespace timing
