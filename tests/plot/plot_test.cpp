// The arithmetic of eclipta-plot that the whole-program tests cannot isolate: the revised
// error on synthetic minima, its formula, the brightness scatter, the log reader.
#include "plot/kvw.h"
#include "plot/log.h"
#include "plot/oc.h"
#include "plot/output.h"
#include "plot/sweep.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

// Where the method finds its minimum cleanly the revised error is honest: within a
// factor 1.3 of the scatter of the times about the true times.
TEST(RevisedError, MatchesTheScatterOfSyntheticMinima) {
    for (double noise : {0.01, 0.02}) {
        plot::SweepRow r = plot::sweep_level(noise, 150, 400, 7);
        SCOPED_TRACE(noise);
        EXPECT_GE(r.found, 390);
        EXPECT_LT(r.revised_rms / r.scatter, 1.3);
        EXPECT_GT(r.revised_rms / r.scatter, 1 / 1.3);
    }
}

TEST(RevisedError, IsTwiceTheBrightnessVarianceOverTheCurvature) {
    // sigma_T^2 = 2 sigma_f^2 / A
    EXPECT_NEAR(plot::revised_error(2e4f, 0.01, 1e-3f, 1e-3f), std::sqrt(2 * 1e-4 / 2e4), 1e-12);
    // a grid at half the spacing of the points counts each point twice in A
    EXPECT_NEAR(plot::revised_error(4e4f, 0.01, 1e-3f, 5e-4f), std::sqrt(2 * 1e-4 / 2e4), 1e-12);
    EXPECT_EQ(plot::revised_error(0.0f, 0.01, 1e-3f, 1e-3f), 0);
}

TEST(PointScatter, IgnoresTrendsAndFindsTheNoise) {
    KweeCurve c;
    std::mt19937 rng(3);
    std::normal_distribution<double> g(0, 0.015);
    std::uniform_real_distribution<double> u(0, 1);
    double t = 0;
    c.NTOT = 400;
    for (int k = 0; k < c.NTOT; ++k) {
        t += 0.0005 + 0.001 * u(rng);
        c.X[std::size_t(k)] = float(t);
        c.Y[std::size_t(k)] = float(10 + 3 * t + g(rng)); // a steep branch of a minimum
    }
    EXPECT_NEAR(plot::point_scatter(c), 0.015, 0.0015);
    c.NTOT = 2;
    EXPECT_EQ(plot::point_scatter(c), 0);
}

TEST(Fit, StandardErrorsFromTheScatterAboutTheLine) {
    // (E, O-C) = (0, 0.010), (100, 0.020), (200, 0.030): dP = 1e-4, dM0 = 0.010, r = 1
    std::vector<plot::LoggedMinimum> m(3);
    for (int i = 0; i < 3; ++i) {
        m[std::size_t(i)].E = 100.0 * i;
        m[std::size_t(i)].oc = 0.010 * (i + 1);
    }
    plot::LineFit f = plot::fit_line(m);
    ASSERT_TRUE(f.formed);
    EXPECT_NEAR(f.dP, 1e-4, 1e-15);
    EXPECT_NEAR(f.dM0, 0.010, 1e-15);
    EXPECT_NEAR(f.r, 1, 1e-12);
    EXPECT_NEAR(f.dP_error, 0, 1e-12);
    // one point off the line by 0.003: s^2 = (2/3 0.003)^2 + 2 (1/3 0.003)^2 = 6e-6
    m[1].oc += 0.003;
    f = plot::fit_line(m);
    EXPECT_NEAR(f.dP_error, std::sqrt(6e-6 / 2e4), 1e-12);
    EXPECT_NEAR(f.dM0_error, std::sqrt(6e-6 * (1.0 / 3 + 1e4 / 2e4)), 1e-12);
    m.resize(1);
    EXPECT_FALSE(plot::fit_line(m).formed);
}

TEST(LogReader, TellsVisitsAndKeyboardMinimaApart) {
    // a keyboard minimum straight before a file visit of two minima
    std::istringstream log(
        "KO Aql        \r\n"
        " 19 34 12.3   1 23 45.6   10.5  0.800 0.5   2.1000000000 2450000.50000 0.5\r\n"
        "m0=    2450000.50000000      p=    2.10000     q=   0.000000    \r\n"
        " o-c=    0.00019000   E=         0.00 ,Mobs=  2450000.5001900\r\n"
        " o-c=    0.00260000   E=        10.00 ,Mobs=  2450021.5026000\r\n"
        " o-c=   -0.00161000   E=        25.50 ,Mobs=  2450054.0483900\r\n"
        "ilosc minimow=           2\r\n");
    plot::Log l = plot::read_log(log);
    ASSERT_EQ(l.visits.size(), 2u);
    EXPECT_FALSE(l.visits[0].from_file);
    EXPECT_TRUE(l.visits[1].from_file);
    EXPECT_EQ(l.visits[1].minima.size(), 2u);
    EXPECT_EQ(l.visits[0].star.name, "KO Aql");
    EXPECT_DOUBLE_EQ(l.visits[0].star.P, 2.1);
    EXPECT_EQ(plot::kind_of(l.visits[1].minima[1]), plot::MinimumKind::secondary);
    EXPECT_DOUBLE_EQ(l.visits[1].minima[1].oc, -0.00161);
    EXPECT_TRUE(l.damaged.empty());
}

} // namespace
