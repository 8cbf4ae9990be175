// The readers of light curves and ephemeris files, and the exactness of the fit on a curve
// without noise.
#include "star/star.h"
#include "timing/minima.h"
#include "timing/read.h"
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(TextCurve, HeadersDamagedLinesAndErrors) {
    std::istringstream in("JD mag err\n# a comment\n\n2460000.1, 10.5, 0.01\n2460000.2 10.6 0.02\n"
                          "cloud\n2460000.3\t10.7\t0.03\r\n");
    std::vector<timing::LineNote> headers, damaged;
    timing::Curve c = timing::read_text_curve(in, headers, damaged);
    ASSERT_EQ(c.t.size(), 3u);
    EXPECT_EQ(c.t[2], 2460000.3);
    EXPECT_EQ(c.m[1], 10.6);
    ASSERT_EQ(c.e.size(), 3u);
    EXPECT_EQ(c.e[0], 0.01);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].line, 1);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].line, 6);
}

TEST(TextCurve, TwoColumnsAnywhereMeanNoErrors) {
    std::istringstream in("1 10 0.1\n2 11\n");
    std::vector<timing::LineNote> h, d;
    EXPECT_TRUE(timing::read_text_curve(in, h, d).e.empty());
}

TEST(TextCurve, LinesOfNumbersAloneAreDamagedWhereverTheyStand) {
    // four columns from the first line on: data of the wrong shape, not a header
    std::istringstream in("1 10 0.1 7\n2 11 0.1 7\n3\n4 12 0.1\n");
    std::vector<timing::LineNote> headers, damaged;
    timing::Curve c = timing::read_text_curve(in, headers, damaged);
    EXPECT_TRUE(headers.empty());
    ASSERT_EQ(damaged.size(), 3u);
    EXPECT_EQ(damaged[0].what, "4 numbers, not two or three");
    EXPECT_EQ(damaged[2].what, "1 number, not two or three");
    ASSERT_EQ(c.t.size(), 1u);
    EXPECT_EQ(c.t[0], 4);
}

TEST(Files, EphemerisAndFreeFormCurve) {
    // the elements of RZ Cas as the example's ephemeris file gives them
    std::string message;
    Ephemeris star;
    ASSERT_TRUE(read_ephemeris_file(ECLIPTA_EXAMPLES "/rzcas.cat", star, message)) << message;
    EXPECT_EQ(star_name(star), "RZ Cas");
    EXPECT_EQ(star.M0, 2443200.3063);
    EXPECT_EQ(star.P, 1.1952499);
    // a name record and too few numbers, or a period that is not positive
    for (const char *numbers : {" 1 2 3 4 5 6 7\n", " 1 2 3 4 5 6 7 8 9 0 2443200.3\n"}) {
        std::ofstream("short.cat") << "XX Yyy\n" << numbers;
        EXPECT_FALSE(read_ephemeris_file("short.cat", star, message)) << numbers;
        EXPECT_EQ(star.P, 1.1952499) << "left as it was";
    }
    std::remove("short.cat");

    // free-form reading ends at the first record that is not two numbers
    const char *path = "free_form_curve.txt";
    std::ofstream(path) << "2460000.1,10.5\n2460000.2 10.6\nend\n2460000.3 10.7\n";
    timing::Curve c;
    ASSERT_TRUE(timing::read_free_form_curve(path, c, message));
    EXPECT_EQ(c.t.size(), 2u);
    EXPECT_FLOAT_EQ(float(c.m[1]), 10.6f);
    std::remove(path);
}

TEST(Fit, ExactOnAnEvenPolynomialDip) {
    // m = 10 + 0.5 (1 - (t - T)^2 / a^2)^2 inside |t - T| < a, sampled unevenly: the fit's
    // model holds this curve exactly, so the time comes back to rounding
    const double T = 2460000.43217, a = 0.05;
    timing::Curve c;
    for (int i = 0; i < 300; ++i) {
        double t = T - 0.12 + 0.24 * (i + 0.37 * std::sin(i * 1.7)) / 300;
        double u = (t - T) / a;
        c.t.push_back(t);
        c.m.push_back(10 + (std::fabs(u) < 1 ? 0.5 * (1 - u * u) * (1 - u * u) : 0) +
                      1e-6 * std::sin(i * 12.9898));
    }
    timing::FitOptions o;
    o.resamples = 50;
    timing::SymmetricFit f = timing::fit_symmetric(c, T + 0.004, 0.045, o);
    ASSERT_TRUE(f.ok);
    EXPECT_NEAR(f.T, T, 1e-6);
    EXPECT_LT(f.error, 1e-5);
    EXPECT_GT(f.error, 0);
}

} // namespace
