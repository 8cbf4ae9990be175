// The warnings fire on the curves made to raise them and stay quiet on clean ones, over
// shapes, depths, noise levels and numbers of points.
#include "synthetic.h"
#include "timing/minima.h"
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using synthetic::Recipe;
using synthetic::recipe;
using synthetic::Shape;

// Under the address sanitizer a tenth of the curves go through the code for memory faults;
// the rates are checked in the ordinary build.
constexpr int THIN = synthetic::SANITIZED ? 10 : 1;
constexpr bool FIGURES = !synthetic::SANITIZED;

// The share of covered curves whose minimum nearest the truth carries the flag.
double flag_rate(const Recipe &s, unsigned flag, int trials, std::uint64_t seed) {
    const std::vector<synthetic::Flagged> curves = synthetic::covered_flags(s, trials / THIN, seed);
    const int covered = int(curves.size());
    int fired = 0;
    for (const synthetic::Flagged &c : curves)
        fired += (c.flags & flag) != 0;
    double rate = covered ? double(fired) / covered : 0;
    std::printf(
        "flag %u: %.1f %% of %d curves (shape %d, depth %.1f, noise %.3f, %d points, egress %.1f, "
        "trend %.1f)\n",
        flag, 100 * rate, covered, int(s.shape), s.depth, s.noise, s.points, s.egress, s.trend);
    return rate;
}

TEST(Flags, AsymmetricAndTrendFireOnTheirCases) {
    // an egress 10 % wider than the ingress, and a trend of 0.3 mag/d, at noise 0.01 and
    // depth 0.6 with about 175 points
    for (Shape shape : {Shape::gaussian, Shape::limb_darkened}) {
        Recipe a = recipe(shape, 0.6, 0.01, 175);
        a.egress = 1.3;
        const double wider = flag_rate(a, timing::flag_asymmetric, 200, 11);
        a.egress = 1.1;
        const double little_wider = flag_rate(a, timing::flag_asymmetric, 200, 13);
        Recipe t = recipe(shape, 0.6, 0.01, 175);
        t.trend = 0.3;
        const double trend = flag_rate(t, timing::flag_trend, 200, 12);
        if (FIGURES) {
            EXPECT_GE(wider, 0.95) << int(shape);
            EXPECT_GE(little_wider, 0.95) << int(shape);
            EXPECT_GE(trend, 0.95) << int(shape);
        }
    }
}

TEST(Flags, QuietOnCleanCurves) {
    const unsigned all = timing::flag_asymmetric | timing::flag_trend | timing::flag_gap |
                         timing::flag_partial | timing::flag_few_points;
    std::uint64_t seed = 100;
    for (Shape shape : {Shape::gaussian, Shape::limb_darkened})
        for (double depth : {0.1, 0.5, 1.0})
            for (double noise : {0.002, 0.01})
                for (int points : {150, 1000}) {
                    double rate = flag_rate(recipe(shape, depth, noise, points), all, 200, seed++);
                    if (FIGURES) {
                        EXPECT_LE(rate, 0.02)
                            << int(shape) << " " << depth << " " << noise << " " << points;
                    }
                }
}

// Gaps leave one branch bare where the other is measured, so that a misfit of the profile
// no longer falls alike on both, and the line across a gap misses the tail of the dip where
// the trend compares levels: deep eclipses at low noise, where the misfit is largest against
// the noise, and shallow ones at high noise, where the stretch is least held. The share over
// each shape's cells is held to the aim; a cell of 150 curves, whose count of a 1 % rate
// scatters by 0.8 %, to twice it (a misfit taken up by the stretch flagged 12-19 %, the trend
// across gaps up to 17 %).
TEST(Flags, AsymmetricAndTrendQuietOnCleanCurvesWithGaps) {
    std::uint64_t seed = 300;
    for (Shape shape : {Shape::gaussian, Shape::limb_darkened}) {
        double sum = 0;
        int cells = 0;
        for (auto [depth, noise] :
             {std::pair{1.0, 0.001}, std::pair{0.6, 0.003}, std::pair{0.1, 0.03}})
            for (int gaps : {1, 2}) {
                Recipe s = recipe(shape, depth, noise, 1000);
                s.gaps = gaps;
                double rate =
                    flag_rate(s, timing::flag_asymmetric | timing::flag_trend, 150, seed++);
                if (FIGURES) {
                    EXPECT_LE(rate, 0.04)
                        << int(shape) << " " << depth << " " << noise << " " << gaps;
                }
                sum += rate;
                ++cells;
            }
        if (FIGURES) {
            EXPECT_LE(sum / cells, 0.02) << int(shape);
        }
    }
}

// A curve with the data cut or thinned as the flag says.
TEST(Flags, GapPartialAndFewPoints) {
    std::mt19937_64 rng(5);
    std::normal_distribution<double> g(0, 1);
    int gap = 0, partial = 0, few = 0, trials = 200;
    for (int k = 0; k < trials; ++k) {
        auto dip = [&](double t) {
            return 10 + 0.5 * std::exp(-0.5 * t * t / (0.02 * 0.02)) + 0.005 * g(rng);
        };
        timing::Curve c, cut, thin;
        for (int i = 0; i < 400; ++i) {
            double t = -0.1 + 0.2 * i / 400.0 + 0.0001 * (k % 7);
            double m = dip(t);
            // a gap of 16 cadences on the ingress
            if (!(t > -0.03 && t < -0.022)) {
                c.t.push_back(t);
                c.m.push_back(m);
            }
            // the data end a little after the minimum
            if (t < 0.008) {
                cut.t.push_back(t);
                cut.m.push_back(m);
            }
            if (i % 20 == 0) {
                thin.t.push_back(t);
                thin.m.push_back(m);
            }
        }
        timing::FindOptions o;
        o.fit.resamples = 0;
        auto first = [&](const timing::Curve &x) {
            std::vector<timing::Minimum> f = timing::find_minima(x, o);
            return f.empty() ? 0u : f.front().flags;
        };
        gap += (first(c) & timing::flag_gap) != 0;
        partial += (first(cut) & timing::flag_partial) != 0;
        few += (first(thin) & timing::flag_few_points) != 0;
    }
    std::printf("gap %d, partial %d, few-points %d of %d\n", gap, partial, few, trials);
    EXPECT_GE(gap, 0.95 * trials);
    EXPECT_GE(partial, 0.95 * trials);
    EXPECT_GE(few, 0.95 * trials);
}

// Beyond the window one side measured densely, the other at a few points: the levels each
// dense point is compared with share those few values, so that their mean differs by
// sqrt(1 + sum of squared weights) noise values, not by the 1.2 of unshared pairs. On pure
// noise about a symmetric dip the trend flag then fires on about as few curves as a normal
// tail of 3.5 standard deviations (0.05 %), not on the 4.6 % of one of two.
TEST(Flags, TrendQuietWhereOneSideIsSparse) {
    std::mt19937_64 rng(11);
    std::normal_distribution<double> g(0, 1);
    const double noise = 0.01, w = 0.025;
    int fired = 0, timed = 0;
    const int trials = 400;
    for (int k = 0; k < trials; ++k) {
        timing::Curve c;
        auto add = [&](double t) {
            c.t.push_back(t);
            c.m.push_back(10 + 0.5 * std::exp(-0.5 * t * t / (0.008 * 0.008)) + noise * g(rng));
        };
        for (int i = 0; i < 30; ++i)
            add(-0.08 + 0.049 * i / 30);
        for (int i = 0; i <= 60; ++i)
            add(-0.03 + 0.001 * i);
        for (int i = 1; i <= 7; ++i)
            add(0.03 + 0.05 * i / 7);
        timing::FitOptions o;
        o.resamples = 0;
        timing::Minimum m;
        if (!timing::time_minimum(c, 0, w, noise, o, m))
            continue;
        ++timed;
        fired += (m.flags & timing::flag_trend) != 0;
    }
    std::printf("trend on %d of %d curves\n", fired, timed);
    EXPECT_GE(timed, 0.95 * trials);
    EXPECT_LE(fired, 0.01 * timed);
}

} // namespace
