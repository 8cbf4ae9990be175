// The noise of one value measured beside a minimum: where the points are few, the contacts
// of a deep eclipse (corners that no cubic through four points follows) reach the median
// of the whole curve's pseudo-residuals and raise the estimate, while the points beyond its
// contacts give the noise the curves were made with. (A deep Gaussian dip still curves
// beyond two sigma: there the figure beside it may stay high too, and the fit takes the
// smaller of the two.)
#include "synthetic.h"
#include "timing/find.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using synthetic::Shape;

TEST(PointNoise, BesideTheMinimumFindsTheNoiseOfSparseDeepEclipses) {
    for (double depth : {0.3, 1.0}) {
        synthetic::Recipe s;
        s.shape = Shape::limb_darkened;
        s.depth = depth;
        s.noise = 0.001;
        s.points = 50;
        std::mt19937_64 rng(4242);
        std::vector<double> whole, beside;
        for (int k = 0; k < 60; ++k) {
            synthetic::Truth truth;
            timing::Curve c = synthetic::make_curve(s, rng, truth);
            whole.push_back(timing::point_noise(c) / s.noise);
            int used = 0;
            double n = timing::point_noise(c, truth.T - truth.half, truth.T + truth.half, &used);
            if (used >= 10)
                beside.push_back(n / s.noise);
        }
        auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        ASSERT_GE(beside.size(), 30u) << depth;
        // the median of |N(0, 1)| pseudo-residuals is unbiased for the noise; from about 20
        // points a curve its median over the curves stays within 15 %
        EXPECT_NEAR(median(beside), 1.0, 0.15) << depth;
        EXPECT_GT(median(whole), 1.1) << depth;
    }
}

} // namespace

namespace {

// A cubic is its own interpolant through any four points, so on a curve of steep cubic
// branches the pseudo-residuals hold the noise alone: the figure is the noise the points
// were made with, at uneven spacing, where a line through one neighbour on each side
// bears the curvature: on these curves (numpy, 40 of them) the line gives 8.2-8.7 times
// the noise, the cubic 0.92-1.05 times.
TEST(PointNoise, CubicBranchesLeaveOnlyTheNoise) {
    std::mt19937_64 rng(99);
    std::normal_distribution<double> gauss(0.0, 0.001);
    std::uniform_real_distribution<double> jitter(0.7, 1.3);
    timing::Curve c;
    double t = 0;
    for (int k = 0; k < 2000; ++k) {
        t += jitter(rng) / 2000;
        const double u = t - 0.5;
        c.t.push_back(t);
        c.m.push_back(10 + 3e4 * u * u - 2e4 * u * u * u + gauss(rng));
    }
    // the median of 2000 overlapping pseudo-residuals scatters by about 3 %
    EXPECT_NEAR(timing::point_noise(c) / 0.001, 1.0, 0.12);
}

// On pure noise the cubic's figure is taken only where the line's stands well above it,
// seldom by chance: over curves of 24 points the median figure stays that of the line
// (1.009 of the noise; the choice 1.003), where the lower of the two figures would give
// 0.941, and the upper of the two middle sizes in place of their mean 1.045 (numpy, 4000
// curves each).
TEST(PointNoise, ChoosingTheCubicDoesNotLowerTheNoiseOfStraightCurves) {
    std::mt19937_64 rng(23);
    std::normal_distribution<double> gauss(0.0, 0.01);
    std::uniform_real_distribution<double> jitter(0.7, 1.3);
    std::vector<double> figures;
    for (int k = 0; k < 4000; ++k) {
        timing::Curve c;
        double t = 0;
        for (int i = 0; i < 24; ++i) {
            t += jitter(rng) / 100;
            c.t.push_back(t);
            c.m.push_back(10 + gauss(rng));
        }
        figures.push_back(timing::point_noise(c) / 0.01);
    }
    std::nth_element(figures.begin(), figures.begin() + 2000, figures.end());
    // the median of 4000 figures scatters by about 0.004
    EXPECT_GT(figures[2000], 0.98);
    EXPECT_LT(figures[2000], 1.03);
}

// The figure of the whole curve does not depend on where its times lie: sparse points
// spanning zero (times relative to a reference) count as they do shifted by ten days.
TEST(PointNoise, WholeCurveIsTheSameForTimesAboutZero) {
    std::mt19937_64 rng(17);
    std::normal_distribution<double> gauss(0.0, 0.01);
    timing::Curve about_zero, shifted;
    for (int k = 0; k < 40; ++k) {
        const double t = -3.0 + 0.6 * k, m = 10 + gauss(rng);
        about_zero.t.push_back(t);
        about_zero.m.push_back(m);
        shifted.t.push_back(t + 10);
        shifted.m.push_back(m);
    }
    // alike to the rounding of the times shifted
    EXPECT_NEAR(timing::point_noise(about_zero) / timing::point_noise(shifted), 1.0, 1e-9);
}

} // namespace
