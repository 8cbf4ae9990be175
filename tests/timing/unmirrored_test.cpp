// Where a gap takes part of one branch, the points facing it on the other branch have no
// mirror, and a degree too low for the shape moves the time there: the error counts that.
#include "synthetic.h"
#include "timing/minima.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// A Gaussian dip of 0.1 mag (sigma 0.02 d) in 2000 points at 0.01 mag, the ingress bare
// from 1.5 to 0.4 sigma before the minimum. At this noise the degree chosen leaves the
// dip's shape a little off, which on the unmirrored points shifts the time by about its own
// scatter (the mean of the times over the draws lay 1.0 of their standard deviation early),
// and dt / error had an rms of 1.25 over the draws; for honest errors it is 1.
TEST(Unmirrored, TheErrorHoldsTheShiftOfTheMisfit) {
    const double sigma = 0.02, lost = 1 - std::pow(10.0, -0.04);
    timing::Curve clean;
    for (int i = 0; i < 2000; ++i) {
        const double t = -0.1 + 0.2 * (i + 0.5) / 2000;
        if (t > -1.5 * sigma && t < -0.4 * sigma)
            continue;
        clean.t.push_back(t);
        clean.m.push_back(10 -
                          2.5 * std::log10(1 - lost * std::exp(-0.5 * t * t / (sigma * sigma))));
    }
    std::mt19937_64 rng(7);
    std::normal_distribution<double> g(0, 1);
    timing::FindOptions o;
    o.fit.resamples = 0;
    const int draws = synthetic::SANITIZED ? 10 : 400;
    double z2 = 0;
    for (int draw = 0; draw < draws; ++draw) {
        timing::Curve c = clean;
        for (double &m : c.m)
            m += 0.01 * g(rng);
        const std::vector<timing::Minimum> minima = timing::find_minima(c, o);
        ASSERT_EQ(minima.size(), 1u) << draw;
        const timing::Minimum &m = minima.front();
        ASSERT_LT(std::fabs(m.time), sigma) << draw;
        z2 += (m.time / m.error) * (m.time / m.error);
    }
    if (!synthetic::SANITIZED) {
        EXPECT_LT(std::sqrt(z2 / draws), 1.2);
    }
}

} // namespace
