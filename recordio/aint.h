// Truncation of doubles toward zero, the one rule used everywhere a real becomes whole.
#pragma once
#include <cmath>
#include <cstdint>

namespace rio {

// Whole-valued double, truncated toward zero.
inline double AINT(double x) {
    return std::trunc(x);
}

// A double stored into a 32-bit integer: truncated toward zero; values beyond the
// range saturate at its ends and NaN gives 0, so the conversion is defined for every double.
inline std::int32_t INT32(double x) {
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(x);
}

} // namespace rio
