// The nodes that serve times in order, against direct evaluation by ERFA on random times
// over 1900-2100 (eraEpv00, eraDtdb, eraC2i06a), and a converter fed in order, out of
// order and by jumps against one conversion at a time.
#include "sky/conversion.h"
#include "sky/converter.h"
#include "sky/earth_cache.h"
#include "sky/frame_cache.h"
#include "sky/tdb_cache.h"
#include <cmath>
#include <cstdio>
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr double EARTH_RADIUS_SECONDS = 6378137.0 / ERFA_CMPS; // light time across it

struct Random {
    std::mt19937_64 rng{41};
    std::uniform_real_distribution<double> unit{0, 1};
    double operator()() { return unit(rng); }
    sky::JulianDate time() { return {std::floor(2415021.5 + (*this)() * 73000), (*this)()}; }
};

double distance(const double a[3], const double b[3]) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST(Caches, EarthWithinANanosecondOfLightTime) {
    Random r;
    double worst = 0;
    for (int i = 0; i < 5000; ++i) {
        sky::EarthCache cache;
        sky::JulianDate t = r.time();
        sky::EarthPlace got = cache.interpolated(t), want = sky::earth_place(t);
        worst = std::max({worst, distance(got.bary, want.bary), distance(got.helio, want.helio)});
    }
    EXPECT_LT(worst * ERFA_AULT, 1e-9);
    std::printf("Earth: largest difference %.3g s of light time\n", worst * ERFA_AULT);
}

TEST(Caches, TdbMinusTtWithinANanosecond) {
    Random r;
    double worst[2] = {0, 0};
    for (int i = 0; i < 10000; ++i) {
        sky::Site site;
        if (i % 2) {
            ASSERT_TRUE(sky::make_site(r() * 360 - 180, r() * 180 - 90, r() * 5000, site));
        }
        sky::TdbCache cache;
        sky::JulianDate t = r.time();
        double ut = r();
        double d = std::fabs(cache.interpolated(t, ut, site) - sky::tdb_minus_tt(t, ut, site));
        worst[i % 2] = std::max(worst[i % 2], d);
    }
    EXPECT_LT(worst[0], 1e-9);
    EXPECT_LT(worst[1], 1e-9);
    std::printf("TDB-TT: largest difference %.3g s at the centre, %.3g s at a site\n", worst[0],
                worst[1]);
}

TEST(Caches, FrameWithinTenPicosecondsAtASite) {
    Random r;
    double worst = 0;
    for (int i = 0; i < 3000; ++i) {
        sky::FrameCache cache;
        sky::JulianDate t = r.time();
        double m[3][3];
        eraC2i06a(t.jd1, t.jd2, m);
        sky::EarthFrame got = cache.interpolated(t);
        for (int j = 0; j < 3; ++j)
            worst = std::max(worst, distance(got.rc2i[j], m[j]));
    }
    // a row off by e turns a site on the surface by up to e times the Earth's radius
    EXPECT_LT(worst * EARTH_RADIUS_SECONDS, 1e-11);
    std::printf("frame: largest difference %.3g (%.3g s of light time at a site)\n", worst,
                worst * EARTH_RADIUS_SECONDS);
}

// One converter through a night in order, a stretch backwards, random jumps and nights
// again, every result against a fresh conversion of that time alone.
TEST(Caches, ConverterAgreesWithOneTimeAtATime) {
    Random r;
    sky::Setup s;
    s.star.ra = 5.1;
    s.star.dec = -0.3;
    sky::set_proper_motion(s.star, 120, -340);
    ASSERT_TRUE(sky::make_site(21.42, 52.1, 120, s.site));
    s.legacy = {s.star.ra, s.star.dec};
    sky::Converter c(s);
    double worst[3] = {0, 0, 0};
    sky::JulianDate t{2455000.0, 0.3};
    for (int i = 0; i < 6000; ++i) {
        int phase = i / 500 % 4;
        if (phase == 0)
            t = sky::normalized(sky::plus_seconds(t, 1 + r() * 60)); // a night's cadence
        else if (phase == 1)
            t = sky::normalized(sky::plus_seconds(t, -r() * 600)); // backwards
        else if (phase == 2)
            t = {std::floor(2437000.5 + r() * 50000), r()}; // random order
        else
            t = sky::normalized(sky::plus_seconds(t, r() * 3 * 3600)); // sparse, in order
        sky::Times got, want;
        ASSERT_EQ(c.convert(sky::Scale::utc, t, {true, true}, got), sky::Outcome::ok);
        ASSERT_EQ(sky::convert(s, sky::Scale::utc, t, true, want), sky::Outcome::ok);
        worst[0] = std::max(worst[0], std::fabs(sky::seconds_between(got.bjd_tdb, want.bjd_tdb)));
        worst[1] = std::max(worst[1], std::fabs(sky::seconds_between(got.hjd_utc, want.hjd_utc)));
        worst[2] =
            std::max(worst[2], std::fabs(sky::seconds_between(got.hjd_legacy, want.hjd_legacy)));
    }
    EXPECT_LT(worst[0], 2e-9);
    EXPECT_LT(worst[1], 2e-9);
    EXPECT_EQ(worst[2], 0); // eclipta's HJD has no nodes
    std::printf("converter: largest difference BJD_TDB %.3g s, HJD_UTC %.3g s\n", worst[0],
                worst[1]);
}

} // namespace

namespace {

// One converter at a site taking the way back for several stars in turn, as a plan's minima
// come: in order a few minutes to hours apart, a stretch backwards, random jumps over
// 1960-2100, and seconds apart across the leap second at the end of 2016; every UTC against
// to_utc for that star and time alone.
TEST(Caches, ConvertersWayBackAgreesWithOneTimeAtATime) {
    Random r;
    sky::Setup s;
    ASSERT_TRUE(sky::make_site(-17.88, 28.76, 2330, s.site));
    sky::Star stars[5];
    for (sky::Star &star : stars) {
        star.ra = r() * 2 * M_PI;
        star.dec = std::asin(2 * r() - 1);
        sky::set_proper_motion(star, (r() - 0.5) * 400, (r() - 0.5) * 400);
    }
    sky::Converter c(s);
    const sky::JulianDate leap{2457754.5, 0}; // 2017 January 1, after the 61-second minute
    double worst[4] = {0, 0, 0, 0};
    sky::JulianDate t{2461000.0, 0.1};
    for (int i = 0; i < 4000; ++i) {
        int phase = i / 250 % 4;
        if (phase == 0)
            t = sky::normalized(sky::plus_seconds(t, r() * 7200)); // sorted minima
        else if (phase == 1)
            t = sky::normalized(sky::plus_seconds(t, -r() * 1800)); // backwards
        else if (phase == 2)
            t = {std::floor(2437000.5 + r() * 51000), r()}; // random order
        else
            t = sky::plus_seconds(leap, -1200 + (i % 250) * 9.6 + r()); // across the leap
        s.star = stars[int(r() * 5)];
        c.set_star(s.star);
        sky::Reckoning scale = i % 2 ? sky::Reckoning::hjd_utc : sky::Reckoning::bjd_tdb;
        sky::JulianDate got, want;
        ASSERT_EQ(c.to_utc(scale, t, got), sky::Outcome::ok);
        ASSERT_EQ(sky::to_utc(s, scale, t, want), sky::Outcome::ok);
        worst[phase] = std::max(worst[phase], std::fabs(sky::seconds_between(got, want)));
    }
    for (double w : worst)
        EXPECT_LT(w, 1e-7);
    std::printf("converter's way back: largest difference %.3g s in order, %.3g s backwards, "
                "%.3g s at random, %.3g s across the leap second\n",
                worst[0], worst[1], worst[2], worst[3]);
}

} // namespace
