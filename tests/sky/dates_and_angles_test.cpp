// Two-part Julian Dates from text to digits, and the angles as catalogues write them.
#include "sky/angles.h"
#include "sky/julian_date.h"
#include "sky/time_scales.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double DEG = M_PI / 180;

TEST(JulianDateText, ReadsTheDigitsIntoTwoParts) {
    sky::JulianDate jd;
    ASSERT_TRUE(sky::parse_julian_date("2460512.43561", jd));
    EXPECT_EQ(jd.jd1, 2460512.0);
    EXPECT_EQ(jd.jd2, 0.43561); // the nearest double to 0.43561, not to 2460512.43561
    ASSERT_TRUE(sky::parse_julian_date("+2451545", jd));
    EXPECT_EQ(jd.jd1, 2451545.0);
    EXPECT_EQ(jd.jd2, 0.0);
    ASSERT_TRUE(sky::parse_julian_date("2451545.", jd));
    // an exponent moves the point before the parts are taken; leading zeros say nothing
    struct Row {
        const char *text;
        double jd1, jd2;
    } rows[] = {
        {"2.46051243561e6", 2460512.0, 0.43561},
        {"2460.51243561E+3", 2460512.0, 0.43561},
        {"24605124356.1d-4", 2460512.0, 0.43561},
        {"0000002457000.5", 2457000.0, 0.5},
        {".5e1", 5.0, 0.0},
        {"5e-1", 0.0, 0.5},
        {"1e-400", 0.0, 0.0},
        {"2451545D0", 2451545.0, 0.0},
    };
    for (const Row &r : rows) {
        ASSERT_TRUE(sky::parse_julian_date(r.text, jd)) << r.text;
        EXPECT_EQ(jd.jd1, r.jd1) << r.text;
        EXPECT_EQ(jd.jd2, r.jd2) << r.text;
    }
    for (const char *bad : {"", ".", "-2451545.5", "2451545.5x", "1234567890.5", "1e10", " 2451545",
                            "2451545,5", "2.4e", "e5", "2.4e+", "nan", "inf", "1e99999999999"})
        EXPECT_FALSE(sky::parse_julian_date(bad, jd)) << bad;
}

TEST(JulianDateText, WritesFromTheTwoParts) {
    struct Row {
        int line;
        sky::JulianDate jd;
        int decimals;
        const char *text;
    } rows[] = {
        {__LINE__, {2460512.0, 0.123456789012}, 12, "2460512.123456789012"},
        {__LINE__, {2460512.0, 0.123456789012}, 8, "2460512.12345679"},
        {__LINE__, {2460512.0, 0.999999999}, 8, "2460513.00000000"}, // carried into the day
        {__LINE__, {2460512.5, 0.75}, 3, "2460513.250"},             // jd1 with a half
        {__LINE__, {2460512.0, -0.25}, 4, "2460511.7500"},           // a negative fraction
        {__LINE__, {2460512.0, 0.5}, 0, "2460513"},
        {__LINE__, {2460512.0, 0.000001}, 6, "2460512.000001"}, // leading zeros kept
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(sky::format_julian_date(r.jd, r.decimals), r.text);
    }
    // a microsecond, 1.16e-11 d, survives from text to digits where one double would not
    sky::JulianDate jd;
    ASSERT_TRUE(sky::parse_julian_date("2460512.000000000012", jd));
    EXPECT_EQ(sky::format_julian_date(sky::plus_seconds(jd, 1e-6), 12), "2460512.000000000024");
}

// Dates no program should meet are still written as numbers, without a whole-number
// conversion out of its range.
TEST(JulianDateText, FarDatesWrittenAsPlainNumbers) {
    EXPECT_EQ(sky::format_julian_date({1e13, 0.5}, 3), "10000000000000.500");
    EXPECT_EQ(sky::format_julian_date({1e20, 0}, 3), "100000000000000000000.000");
    EXPECT_EQ(sky::format_julian_date({-1e19, 0}, 2), "-10000000000000000000.00");
    EXPECT_EQ(sky::format_julian_date({1e100, 0}, 0).size(), 101u);
    EXPECT_EQ(sky::format_julian_date({1e200, 1e200}, 12).size(), 201u + 13u);
    EXPECT_EQ(sky::format_julian_date({NAN, 0}, 4), "nan");
}

TEST(Angles, SexagesimalAndDecimal) {
    struct Row {
        int line;
        const char *text;
        bool ra;
        double degrees;
    } rows[] = {
        {__LINE__, "19:34:12.3", true, (19 + 34 / 60.0 + 12.3 / 3600) * 15},
        {__LINE__, "19 34 12.3", true, (19 + 34 / 60.0 + 12.3 / 3600) * 15},
        {__LINE__, "293.5513", true, 293.5513},
        {__LINE__, "5:30", true, 82.5},
        {__LINE__, "+01:23:45.6", false, 1 + 23 / 60.0 + 45.6 / 3600},
        {__LINE__, "-00:30:00", false, -0.5}, // the sign is the whole declination's
        {__LINE__, "-5:30:00", false, -5.5},
        {__LINE__, "-12.25", false, -12.25},
        {__LINE__, "90", false, 90},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double rad = 0;
        ASSERT_TRUE(r.ra ? sky::parse_right_ascension(r.text, rad)
                         : sky::parse_declination(r.text, rad));
        EXPECT_NEAR(rad, r.degrees * DEG, 1e-15);
    }
    double rad;
    for (const char *bad :
         {"24:00:00", "12:60:00", "-1:00:00", "360", "12:30.5:10", "12::30", "abc", "12:"})
        EXPECT_FALSE(sky::parse_right_ascension(bad, rad)) << bad;
    for (const char *bad : {"+90:00:01", "91", "--5", "1:2:3:4", "5 30 x"})
        EXPECT_FALSE(sky::parse_declination(bad, rad)) << bad;
}

TEST(LeapSecondTable, BoundsOfUtc) {
    EXPECT_TRUE(sky::before_utc({2436934.0, 0.4999}));
    EXPECT_FALSE(sky::before_utc({2436934.5, 0}));
    // ERFA 2.0.0 calls its table good for five years after its release in 2021
    int last = sky::leap_table_last_year();
    EXPECT_GE(last, 2026);
    sky::JulianDate end = sky::end_of_leap_table();
    EXPECT_TRUE(sky::after_leap_table(end));
    EXPECT_FALSE(sky::after_leap_table(sky::plus_seconds(end, -1)));
}

} // namespace
