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

// An eclipse of 1 mag in 43 points whose gap runs from the bottom to three quarters up the
// egress (made by the sweep's generator, limb-darkened, noise 0.01 mag, minimum at 0.421830):
// the window from the half-depth points held the ingress alone and its fit ran off that
// branch, so that no minimum was found. Widened across the gap it holds the egress's top.
TEST(Window, ReachesTheFarBranchWhereTheFitRanOff) {
    const double points[][2] = {
        {0.356704, 10.0070}, {0.360003, 9.9942},  {0.363177, 10.0043}, {0.366264, 10.0184},
        {0.369065, 9.9936},  {0.371555, 10.0007}, {0.374143, 10.0083}, {0.377019, 9.9895},
        {0.380967, 9.9786},  {0.384914, 10.0050}, {0.388314, 10.0009}, {0.391023, 10.0026},
        {0.392784, 10.0275}, {0.395265, 10.0695}, {0.398053, 10.1498}, {0.400986, 10.2415},
        {0.403976, 10.3349}, {0.406591, 10.4554}, {0.409005, 10.5995}, {0.410912, 10.7213},
        {0.412794, 10.8316}, {0.415266, 10.9429}, {0.418714, 10.9826}, {0.445603, 10.1489},
        {0.448359, 10.0630}, {0.451141, 10.0324}, {0.454019, 9.9986},  {0.456932, 10.0006},
        {0.459592, 9.9991},  {0.463496, 9.9841},  {0.468178, 10.0166}, {0.471950, 10.0018},
        {0.475678, 9.9838},  {0.479351, 9.9955},  {0.482654, 10.0240}, {0.486094, 9.9974},
        {0.489694, 10.0044}, {0.493061, 9.9965},  {0.495727, 9.9974},  {0.499673, 9.9919},
        {0.503881, 10.0080}, {0.506831, 10.0112}, {0.509599, 10.0023}};
    timing::Curve c;
    for (const auto &p : points) {
        c.t.push_back(p[0]);
        c.m.push_back(p[1]);
    }
    timing::FindOptions o;
    o.fit.resamples = 50;
    const std::vector<timing::Minimum> found = timing::find_minima(c, o);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found.front().flags & timing::flag_partial);
    EXPECT_LT(std::fabs(found.front().time - 0.421830), 3 * found.front().error);
}

} // namespace
