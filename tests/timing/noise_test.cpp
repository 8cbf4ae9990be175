// The noise of one value measured beside a minimum: where the points are few, the steep
// branches of a deep eclipse reach the median of the whole curve's pseudo-residuals and
// raise the estimate, while the points beyond its contacts give the noise the curves were
// made with. (A deep Gaussian dip still curves beyond two sigma: there the figure beside it
// stays high too, and the fit takes the smaller of the two.)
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
        // triplets a curve its median over the curves stays within 15 %
        EXPECT_NEAR(median(beside), 1.0, 0.15) << depth;
        EXPECT_GT(median(whole), 1.5) << depth;
    }
}

} // namespace

namespace {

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
    EXPECT_DOUBLE_EQ(timing::point_noise(about_zero), timing::point_noise(shifted));
}

} // namespace
