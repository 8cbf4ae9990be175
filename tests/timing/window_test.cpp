// The window of a dip holds both its branches, where the data hold them.
#include "timing/minima.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// A gap that takes one branch from near its top to just past the minimum: the dip's
// half-depth points then come from one branch alone, and a window built on them would hold
// that branch alone, though the far branch's top lies just beyond it.
TEST(Window, ReachesTheFarBranchAcrossAGap) {
    std::mt19937_64 rng(3);
    std::normal_distribution<double> g(0, 1);
    const double sigma = 0.02; // a Gaussian dip of 0.3 mag, 400 points over 10 sigma
    struct Case {
        double from, to; // the gap, in sigma
    } cases[] = {{-2.2, 0.3}, {-2.0, 0.5}, {-0.3, 2.2}, {-0.5, 2.0}};
    for (const Case &k : cases)
        for (int trial = 0; trial < 5; ++trial) {
            timing::Curve c;
            for (int i = 0; i < 400; ++i) {
                const double t = -5 * sigma + 10 * sigma * i / 400.0;
                if (t > k.from * sigma && t < k.to * sigma)
                    continue;
                c.t.push_back(t);
                c.m.push_back(10 + 0.3 * std::exp(-0.5 * t * t / (sigma * sigma)) + 0.001 * g(rng));
            }
            timing::FindOptions o;
            o.fit.resamples = 50;
            const std::vector<timing::Minimum> found = timing::find_minima(c, o);
            ASSERT_EQ(found.size(), 1u) << k.from;
            const timing::Minimum &m = found.front();
            EXPECT_FALSE(m.flags & timing::flag_partial) << k.from << " " << trial;
            EXPECT_LT(std::fabs(m.time), 3 * m.error) << k.from << " " << trial;
            // with both branches the time holds to a hundredth of sigma; the one branch alone
            // held it to 0.015-0.06 sigma
            EXPECT_LT(m.error, 0.01 * sigma) << k.from << " " << trial;
        }
}

} // namespace
