// The library against astropy: the committed table of random cases (make_cases.py) through
// every input scale, BJD_TDB and HJD_UTC within 5 us.
#include "cases.h"
#include "sky/angles.h"
#include "sky/conversion.h"
#include "sky/legacy_hjd.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double TOLERANCE = 5e-6; // seconds

// expected - got, seconds; the expected whole day and fraction read apart
double difference(const std::string &day, const std::string &frac, const sky::JulianDate &got) {
    // Days and fractions are subtracted separately because a double near 2450000 resolves only
    // about 40 us, coarser than the tolerance. Each small difference keeps its digits, and only
    // their sum is scaled to seconds.
    return ((std::strtod(day.c_str(), nullptr) - got.jd1) +
            (std::strtod(frac.c_str(), nullptr) - got.jd2)) *
           86400.0;
}

// Largest absolute differences in seconds within one group of rows; hjd stays 0 if no row of the
// group expects an HJD_UTC.
struct Worst {
    double bjd = 0, hjd = 0;
    int rows = 0;
};

TEST(AstropyTable, EveryScaleWithinFiveMicroseconds) {
    const auto table = cases::rows();
    ASSERT_FALSE(table.empty()) << CASES_PATH;
    std::map<std::string, Worst> worst;
    int rows = 0;
    for (const auto &f : table) {
        // Fields up to f[14] are read below, so a row of another length ends the test here.
        ASSERT_EQ(f.size(), 15u) << f[0];
        SCOPED_TRACE(f[0] + " " + f[1]);
        ++rows;
        sky::Setup s;
        ASSERT_TRUE(cases::setup(f, s));

        sky::JulianDate input;
        ASSERT_TRUE(sky::parse_julian_date(f[1], input));
        // Stays UTC for any f[0] that matches none of the names below.
        sky::Scale scale = sky::Scale::utc;
        if (f[0] == "tt")
            scale = sky::Scale::tt;
        else if (f[0] == "hjd")
            scale = sky::Scale::hjd;
        else if (f[0] == "hjd-legacy") {
            // the HJD eclipta made of this JD, read back
            scale = sky::Scale::hjd_legacy;
            // The expected times stay those of the original JD, so this row checks the way there
            // and back.
            input = sky::legacy_hjd(s.legacy, input);
        }
        sky::Times t;
        ASSERT_EQ(sky::convert(s, scale, input, false, t), sky::Outcome::ok);
        double db = difference(f[11], f[12], t.bjd_tdb);
        EXPECT_LT(std::fabs(db), TOLERANCE);
        // The zeros are compared as text, so "0.0" would count as proper motion; this affects only
        // the printed summary.
        std::string group = f[0] + (f[8] == "-" ? " geocentre" : " site") +
                            (f[4] == "0.000" && f[5] == "0.000" ? "" : " proper motion");
        Worst &w = worst[group];
        ++w.rows;
        // EXPECT_LT does not stop the test, so differences beyond the tolerance reach the summary
        // too.
        w.bjd = std::max(w.bjd, std::fabs(db));
        // A "-" means the row expects no HJD_UTC.
        if (f[13] != "-") {
            ASSERT_TRUE(t.has_utc);
            double dh = difference(f[13], f[14], t.hjd_utc);
            EXPECT_LT(std::fabs(dh), TOLERANCE);
            w.hjd = std::max(w.hjd, std::fabs(dh));
        }
    }
    // Fails if the table has shrunk to 2000 rows or fewer, even when each row agrees.
    EXPECT_GT(rows, 2000);
    for (const auto &[group, w] : worst)
        std::printf(
            "%-36s %4d cases: largest |BJD_TDB - astropy| %.3f us, |HJD_UTC - astropy| %.3f us\n",
            group.c_str(), w.rows, w.bjd * 1e6, w.hjd * 1e6);
}

} // namespace
