// The way back to UTC: forward then back returns the UTC, and astropy's BJD_TDB and HJD_UTC
// of the table's UTC times (cases.tsv, made by make_cases.py beside this file) lead back to
// those times.
#include "cases.h"
#include "sky/angles.h"
#include "sky/to_utc.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

double seconds(const sky::JulianDate &a, const sky::JulianDate &b) {
    return ((a.jd1 - b.jd1) + (a.jd2 - b.jd2)) * 86400.0;
}

sky::Setup random_setup(std::mt19937_64 &rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    sky::Setup s;
    s.star.ra = unit(rng) * 2 * M_PI;
    s.star.dec = std::asin(2 * unit(rng) - 1);
    if (unit(rng) < 0.5)
        sky::set_proper_motion(s.star, (unit(rng) - 0.5) * 2000, (unit(rng) - 0.5) * 2000);
    s.star.parallax = unit(rng) < 0.5 ? unit(rng) * 0.2 : 0;
    sky::set_epoch(s.star, 1990 + unit(rng) * 30);
    s.legacy = {s.star.ra, s.star.dec};
    if (unit(rng) < 0.6) {
        EXPECT_TRUE(
            sky::make_site(unit(rng) * 360 - 180, unit(rng) * 180 - 90, unit(rng) * 4000, s.site));
    }
    return s;
}

// UTC -> BJD_TDB or HJD_UTC -> UTC, over 1960-2100 and across three leap seconds.
TEST(ToUtc, ForwardThenBackWithinATenthOfAMicrosecond) {
    std::mt19937_64 rng(29);
    std::uniform_real_distribution<double> unit(0, 1);
    // the seconds before and after the leap seconds of 1972 June 30, 1998 and 2016 December 31
    const double leap_midnights[] = {2441499.5, 2451179.5, 2457754.5};
    double worst[2] = {0, 0};
    for (int i = 0; i < 3000; ++i) {
        sky::Setup s = random_setup(rng);
        sky::JulianDate utc{std::floor(2436935.5 + unit(rng) * 51000), unit(rng)};
        if (i % 10 == 0)
            utc = sky::plus_seconds({leap_midnights[i / 10 % 3], 0}, (unit(rng) - 0.5) * 1200);
        sky::Times t;
        ASSERT_EQ(sky::convert(s, sky::Scale::utc, utc, true, t), sky::Outcome::ok);
        sky::JulianDate back;
        ASSERT_EQ(sky::to_utc(s, sky::Reckoning::bjd_tdb, t.bjd_tdb, back), sky::Outcome::ok);
        worst[0] = std::max(worst[0], std::fabs(seconds(back, utc)));
        ASSERT_EQ(sky::to_utc(s, sky::Reckoning::hjd_utc, t.hjd_utc, back), sky::Outcome::ok);
        worst[1] = std::max(worst[1], std::fabs(seconds(back, utc)));
    }
    EXPECT_LT(worst[0], 1e-7);
    EXPECT_LT(worst[1], 1e-7);
    std::printf("largest round trip: from BJD_TDB %.3g s, from HJD_UTC %.3g s\n", worst[0],
                worst[1]);
}

TEST(ToUtc, BoundsAndThePlainScale) {
    sky::Setup s;
    sky::JulianDate utc;
    EXPECT_EQ(sky::to_utc(s, sky::Reckoning::jd_utc, {2457000.0, 0.25}, utc), sky::Outcome::ok);
    EXPECT_EQ(utc.jd1 + utc.jd2, 2457000.25);
    EXPECT_EQ(sky::to_utc(s, sky::Reckoning::bjd_tdb, {2436000.0, 0}, utc),
              sky::Outcome::before_utc);
    EXPECT_EQ(sky::to_utc(s, sky::Reckoning::hjd_utc, {-1.0, 0}, utc), sky::Outcome::out_of_range);
    EXPECT_EQ(sky::to_utc(s, sky::Reckoning::bjd_tdb, {6e6, 0}, utc), sky::Outcome::out_of_range);
}

// astropy's BJD_TDB and HJD_UTC of a UTC time lead back to it within 5 us, the agreement of
// the forward conversion with astropy.
TEST(ToUtc, AstropysTimesLeadBackToTheirUtc) {
    int rows = 0;
    double worst[2] = {0, 0};
    for (const auto &f : cases::rows()) {
        ASSERT_EQ(f.size(), 15u) << f[0];
        if (f[0] != "utc")
            continue;
        SCOPED_TRACE(f[0] + " " + f[1]);
        ++rows;
        sky::Setup s;
        ASSERT_TRUE(cases::setup(f, s));
        sky::JulianDate utc;
        ASSERT_TRUE(sky::parse_julian_date(f[1], utc));
        sky::JulianDate bjd{std::stod(f[11]), std::stod(f[12])},
            hjd{std::stod(f[13]), std::stod(f[14])}, back;
        ASSERT_EQ(sky::to_utc(s, sky::Reckoning::bjd_tdb, bjd, back), sky::Outcome::ok);
        worst[0] = std::max(worst[0], std::fabs(seconds(back, utc)));
        ASSERT_EQ(sky::to_utc(s, sky::Reckoning::hjd_utc, hjd, back), sky::Outcome::ok);
        worst[1] = std::max(worst[1], std::fabs(seconds(back, utc)));
    }
    EXPECT_GT(rows, 500);
    EXPECT_LT(worst[0], 5e-6);
    EXPECT_LT(worst[1], 5e-6);
    std::printf("%d UTC times of astropy's table: largest |UTC - astropy| from BJD_TDB %.3f us,"
                " from HJD_UTC %.3f us\n",
                rows, worst[0] * 1e6, worst[1] * 1e6);
}

} // namespace
