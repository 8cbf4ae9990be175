// The middle value of a list, the upper one of the two middles when the count is even.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace timing {

// The list must not be empty; it is taken by value, so that the caller's order stays.
inline double upper_median(std::vector<double> v) {
    auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

} // namespace timing
