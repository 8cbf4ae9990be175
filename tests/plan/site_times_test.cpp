// The times at the site, all a plan's stars converted together, against sky's way back
// for each time alone.
#include "plan/site_times.h"
#include "sky/to_utc.h"
#include <algorithm>
#include <cmath>
#include <erfam.h>
#include <gtest/gtest.h>
#include <random>

namespace {

// Twenty stars, their minima over a fortnight in the three scales, given in random order
// (the converter sorts them, so its nodes serve every star): each UTC as the exact way back
// gives it, to the 40 us that a JD in one double holds.
TEST(SiteTimes, EveryStarAsItsOwnWayBack) {
    std::mt19937 rng(2027);
    std::uniform_real_distribution<double> unit(0, 1);
    plan::Site site;
    site.lat = -29.26;
    site.lon = -70.73;
    site.height = 2400;
    std::vector<plan::SiteTime> times;
    const plan::Scale scales[] = {plan::Scale::hjd, plan::Scale::bjd, plan::Scale::jd};
    for (int s = 0; s < 20; ++s) {
        double ra = 2 * ERFA_DPI * unit(rng), dec = std::asin(2 * unit(rng) - 1);
        double period = 0.3 + 2 * unit(rng), t = 2461400 + period * unit(rng);
        for (; t < 2461414; t += period / 2)
            times.push_back({ra, dec, scales[s % 3], t, 0, false});
    }
    std::shuffle(times.begin(), times.end(), rng);
    plan::convert_to_site(site, times);

    sky::Setup setup;
    ASSERT_TRUE(sky::make_site(site.lon, site.lat, site.height, setup.site));
    double worst = 0;
    for (const plan::SiteTime &x : times) {
        ASSERT_TRUE(x.ok);
        setup.star.ra = x.ra;
        setup.star.dec = x.dec;
        sky::Reckoning r = x.scale == plan::Scale::hjd   ? sky::Reckoning::hjd_utc
                           : x.scale == plan::Scale::bjd ? sky::Reckoning::bjd_tdb
                                                         : sky::Reckoning::jd_utc;
        sky::JulianDate want;
        ASSERT_EQ(sky::to_utc(setup, r, {x.t, 0}, want), sky::Outcome::ok);
        worst = std::max(worst, std::fabs(sky::seconds_between({x.utc, 0}, want)));
        if (x.scale == plan::Scale::jd) {
            EXPECT_EQ(x.utc, x.t);
        }
    }
    EXPECT_LT(worst, 25e-6);
    EXPECT_GT(times.size(), 300u);
}

// A time whose UTC would fall before 1960 is refused, and its neighbours still converted.
TEST(SiteTimes, BeforeUtcIsRefused) {
    plan::Site site;
    std::vector<plan::SiteTime> times = {{1, 0.5, plan::Scale::hjd, 2436934.4, 0, true},
                                         {1, 0.5, plan::Scale::jd, 2436934.4, 0, true},
                                         {1, 0.5, plan::Scale::bjd, 2436960.0, 0, false}};
    plan::convert_to_site(site, times);
    EXPECT_FALSE(times[0].ok);
    EXPECT_FALSE(times[1].ok);
    EXPECT_TRUE(times[2].ok);
    EXPECT_NEAR(times[2].utc, 2436960.0, 0.01);
}

} // namespace
