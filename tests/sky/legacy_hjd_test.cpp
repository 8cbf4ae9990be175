// eclipta's HJD: made as choice 8 makes it, and undone to the microsecond.
#include "sky/angles.h"
#include "sky/legacy_hjd.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// The examples given for choice 8, to their 8 decimals: JD 2451545.0 for a star at 18 h, -20 deg
// gives HJD 2451544.99442382; JD 2450000.0 at 0 h, 0 deg gives 2450000.00555307, and at 6 h, +30
// deg HJD - JD = +0.00155326 d.
TEST(LegacyHjd, StatedExamplesOfChoice8) {
    struct Row {
        int line;
        const char *ra, *dec;
        double jd, hjd;
    } rows[] = {
        {__LINE__, "18:00:00", "-20:00:00", 2451545.0, 2451544.99442382},
        {__LINE__, "0:00:00", "0:00:00", 2450000.0, 2450000.00555307},
        {__LINE__, "6:00:00", "+30:00:00", 2450000.0, 2450000.00155326},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        sky::LegacyStar star;
        ASSERT_TRUE(sky::parse_right_ascension(r.ra, star.RArad));
        ASSERT_TRUE(sky::parse_declination(r.dec, star.DECrad));
        sky::JulianDate h = sky::legacy_hjd(star, {r.jd, 0});
        EXPECT_NEAR((h.jd1 - r.hjd) + h.jd2, 0, 0.6e-8); // the examples have 8 decimals
    }
}

// JD -> HJD (HELCORR) -> JD returns the JD within 1 us, over the whole sky and 1900-2100.
TEST(LegacyHjd, RoundTripWithinOneMicrosecond) {
    std::mt19937_64 rng(13);
    std::uniform_real_distribution<double> unit(0, 1);
    double worst = 0;
    for (int i = 0; i < 20000; ++i) {
        sky::LegacyStar star{unit(rng) * 2 * M_PI, std::asin(2 * unit(rng) - 1)};
        sky::JulianDate jd{std::floor(2415020.5 + unit(rng) * 73049), unit(rng)};
        sky::JulianDate back = sky::legacy_jd(star, sky::legacy_hjd(star, jd));
        double s = ((back.jd1 - jd.jd1) + (back.jd2 - jd.jd2)) * 86400;
        worst = std::max(worst, std::fabs(s));
    }
    EXPECT_LT(worst, 1e-6);
    std::printf("largest round-trip error: %.3g s\n", worst);
}

} // namespace
