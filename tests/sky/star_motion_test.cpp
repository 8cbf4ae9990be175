// The star carried by its proper motion: stable without a parallax, and where a parallax
// makes ERFA's space motion (eraPmsafe) well conditioned, the same place as it gives.
#include "sky/conversion.h"
#include "sky/light_time.h"
#include <cmath>
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr double DEG = M_PI / 180;

double bjd_seconds(const sky::Setup &s, double jd) {
    sky::Times t;
    EXPECT_EQ(sky::convert(s, sky::Scale::tt, {std::floor(jd), jd - std::floor(jd)}, false, t),
              sky::Outcome::ok);
    return (t.bjd_tdb.jd1 - 2451545.0 + t.bjd_tdb.jd2) * 86400;
}

// A change of 1e-10 mas/yr moves the star by 5e-16 rad in a century: well below a
// nanosecond of light time for any star the command line takes, parallax or not.
TEST(StarMotion, ATinyChangeOfMotionChangesATinyBit) {
    struct Row {
        int line;
        double ra, dec, pm_ra, pm_dec, parallax_mas, jd;
    } rows[] = {
        {__LINE__, 333.2714484697, 79 + 32 / 60.0 + 24.1574516 / 3600, -262.3210, 784.1590, 0,
         2479564.1484003345},
        {__LINE__, 269.452, 4.693, -801.551, 10362.394, 0,
         2488000.5}, // Barnard's star, no parallax
        {__LINE__, 269.452, 4.693, -801.551, 10362.394, 546.98, 2420000.5},
        {__LINE__, 12.5, -89.999, 9000, -4000, 0, 2440000.5}, // by the pole
        {__LINE__, 180.0, 0.0, -9999, 9999, 0, 2437000.5},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double worst = 0;
        for (double step : {1e-10, -1e-10}) {
            sky::Setup a, b;
            for (sky::Setup *s : {&a, &b}) {
                s->star.ra = r.ra * DEG;
                s->star.dec = r.dec * DEG;
                s->star.parallax = r.parallax_mas / 1000;
                s->legacy = {s->star.ra, s->star.dec};
            }
            sky::set_proper_motion(a.star, r.pm_ra, r.pm_dec);
            sky::set_proper_motion(b.star, r.pm_ra + step, r.pm_dec);
            worst = std::max(worst, std::fabs(bjd_seconds(a, r.jd) - bjd_seconds(b, r.jd)));
            sky::set_proper_motion(b.star, r.pm_ra, r.pm_dec + step);
            worst = std::max(worst, std::fabs(bjd_seconds(a, r.jd) - bjd_seconds(b, r.jd)));
        }
        EXPECT_LT(worst, 1e-10); // seconds: the last bit of the two-part date, 1e-11 s
    }
}

// Stars up to 3"/yr, given parallaxes that keep them below 500 km/s across the sky, carried
// up to a century either way, against eraPmsafe. What differs is its light time of the
// star's own motion: the distance D grows by D (mu t)^2 / 2, so the place lags by
// mu^3 t^2 D / 2c, for 3"/yr (1.45e-5 rad/yr) at 500 km/s (D/c = 115 yr) over 110 years
// 2.1e-9 rad; the bound is 3e-9 rad (1.5 us of light time at 1 AU).
TEST(StarMotion, AgreesWithErfasSpaceMotionForNearStars) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> gauss(0, 1);
    double worst = 0;
    for (int i = 0; i < 5000; ++i) {
        sky::Star star;
        star.ra = unit(rng) * 2 * M_PI;
        star.dec = std::asin(2 * unit(rng) - 1);
        double pm_ra = gauss(rng) * 1500, pm_dec = gauss(rng) * 1500;
        sky::set_proper_motion(star, pm_ra, pm_dec);
        double mas = std::max(1.0, 4.74 * std::hypot(pm_ra, pm_dec) / 500 * (1 + unit(rng) * 20));
        star.parallax = mas / 1000;
        sky::set_epoch(star, 1990 + unit(rng) * 30);
        sky::JulianDate tdb{std::floor(2415020.5 + unit(rng) * 73000), unit(rng)};
        double n[3], m[3], ra, dec, pmr, pmd, px, rv;
        sky::star_direction(star, tdb, n);
        ASSERT_EQ(eraPmsafe(star.ra, star.dec, star.pm_ra, star.pm_dec, star.parallax, 0,
                            star.epoch.jd1, star.epoch.jd2, tdb.jd1, tdb.jd2, &ra, &dec, &pmr, &pmd,
                            &px, &rv),
                  0);
        eraS2c(ra, dec, m);
        worst = std::max(worst, std::hypot(n[0] - m[0], n[1] - m[1], n[2] - m[2]));
    }
    EXPECT_LT(worst, 3e-9);
    std::printf("largest angle from eraPmsafe: %.3g rad (%.3g s of light time at 1 AU)\n", worst,
                worst * ERFA_AULT);
}

} // namespace
