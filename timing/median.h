// The middle value of a list, where the count is even the upper of the two middles or their
// mean. The list must not be empty; it is taken by value, so that the caller's order stays.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace timing {

inline double upper_median(std::vector<double> v) {
    auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// The middle value, the mean of the two middles when the count is even: a scale taken from
// the upper one of 22 sizes lies 5 % high.
inline double median(std::vector<double> v) {
    auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    if (v.size() % 2 == 1)
        return *mid;
    return (*mid + *std::max_element(v.begin(), mid)) / 2;
}

} // namespace timing
