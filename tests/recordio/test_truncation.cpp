// A double becomes a 32-bit integer by one rule everywhere: truncation toward zero,
// saturating at the ends of the range, NaN as 0.
#include "recordio/aint.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Truncation, DefinedForEveryDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int line;
        double x;
        std::int32_t want;
    } cases[] = {
        {__LINE__, 2.9, 2},
        {__LINE__, -2.9, -2},
        {__LINE__, -0.5, 0},
        {__LINE__, 2147483647.9, INT32_MAX},
        {__LINE__, 2147483648.0, INT32_MAX},
        {__LINE__, 1e300, INT32_MAX},
        {__LINE__, inf, INT32_MAX},
        {__LINE__, -2147483648.9, INT32_MIN},
        {__LINE__, -1e300, INT32_MIN},
        {__LINE__, -inf, INT32_MIN},
        {__LINE__, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(rio::INT32(c.x), c.want);
    }
    EXPECT_EQ(rio::AINT(-7.99), -7.0);
    EXPECT_EQ(rio::AINT(1e300), 1e300);
}

} // namespace
