// The interpolated times at the Earth against sky's exact way back, one call per time.
#include "plan/time_map.h"
#include <cmath>
#include <erfam.h>
#include <gtest/gtest.h>
#include <random>

namespace {

// Over a year of plan, random stars over the sky and both scales that move the light: the
// interpolation stays within the Earth's monthly swing about the Earth-Moon barycentre
// (15.6 ms of light time), which its nodes cannot follow, carried at most two and a half times.
TEST(TimeMap, FollowsTheExactWayBackOverAYear) {
    std::mt19937 rng(2027);
    std::uniform_real_distribution<double> unit(0, 1);
    double worst = 0;
    for (int s = 0; s < 12; ++s) {
        double ra = 2 * ERFA_DPI * unit(rng), dec = std::asin(2 * unit(rng) - 1);
        plan::Scale scale = s % 2 ? plan::Scale::bjd : plan::Scale::hjd;
        double from = 2451545 + 18000 * unit(rng), to = from + 365;
        plan::TimeMap map;
        ASSERT_TRUE(map.build(ra, dec, scale, from, to));
        for (int i = 0; i < 40; ++i) {
            double t = from + (to - from) * unit(rng), exact;
            ASSERT_TRUE(plan::utc_of(ra, dec, scale, t, exact));
            worst = std::max(worst, std::fabs(map.utc(t) - exact) * 86400);
        }
    }
    EXPECT_LT(worst, 0.040);
    std::printf("largest difference from the exact way back: %.1f ms\n", worst * 1000);
}

// A JD in UTC is a time at the Earth as it is.
TEST(TimeMap, JdIsTakenAsItIs) {
    plan::TimeMap map;
    ASSERT_TRUE(map.build(1, 0.5, plan::Scale::jd, 2460000, 2460010));
    EXPECT_EQ(map.utc(2460003.123456), 2460003.123456);
    EXPECT_FALSE(map.build(1, 0.5, plan::Scale::hjd, 2430000, 2430010)); // before 1960
}

} // namespace
