// The warnings fire on the curves made to raise them and stay quiet on clean ones, over
// shapes, depths, noise levels and numbers of points.
#include "synthetic.h"
#include "timing/minima.h"
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using synthetic::Recipe;
using synthetic::Shape;

// The share of covered curves whose minimum nearest the truth carries the flag.
double flag_rate(const Recipe &s, unsigned flag, int trials, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    timing::FindOptions o;
    o.fit.resamples = 0; // the flags do not use the bootstrap
    int covered = 0, fired = 0;
    for (int k = 0; k < trials; ++k) {
        synthetic::Truth truth;
        timing::Curve c = synthetic::make_curve(s, rng, truth);
        if (!truth.covered)
            continue;
        ++covered;
        const timing::Minimum *best = nullptr;
        std::vector<timing::Minimum> found = timing::find_minima(c, o);
        for (const timing::Minimum &m : found)
            if (!best || std::fabs(m.time - truth.T) < std::fabs(best->time - truth.T))
                best = &m;
        fired += best && (best->flags & flag);
    }
    double rate = covered ? double(fired) / covered : 0;
    std::printf(
        "flag %u: %.1f %% of %d curves (shape %d, depth %.1f, noise %.3f, %d points, egress %.1f, "
        "trend %.1f)\n",
        flag, 100 * rate, covered, int(s.shape), s.depth, s.noise, s.points, s.egress, s.trend);
    return rate;
}

Recipe recipe(Shape shape, double depth, double noise, int points) {
    Recipe s;
    s.shape = shape;
    s.depth = depth;
    s.noise = noise;
    s.points = points;
    return s;
}

TEST(Flags, AsymmetricAndTrendFireOnTheirCases) {
    // an egress 10 % wider than the ingress, and a trend of 0.3 mag/d, at noise 0.01 and
    // depth 0.6 with about 175 points
    for (Shape shape : {Shape::gaussian, Shape::limb_darkened}) {
        // the F test of the odd terms finds an egress 30 % wider nearly always; one 10 %
        // wider only in about three curves of four at this noise: a weaker power, kept
        // in view here so that it does not fall further
        Recipe a = recipe(shape, 0.6, 0.01, 175);
        a.egress = 1.3;
        EXPECT_GE(flag_rate(a, timing::flag_asymmetric, 200, 11), 0.95) << int(shape);
        a.egress = 1.1;
        EXPECT_GE(flag_rate(a, timing::flag_asymmetric, 200, 13), 0.70) << int(shape);
        Recipe t = recipe(shape, 0.6, 0.01, 175);
        t.trend = 0.3;
        EXPECT_GE(flag_rate(t, timing::flag_trend, 200, 12), 0.95) << int(shape);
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
                    double rate = flag_rate(recipe(shape, depth, noise, points), all, 100, seed++);
                    EXPECT_LE(rate, 0.02)
                        << int(shape) << " " << depth << " " << noise << " " << points;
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

} // namespace
