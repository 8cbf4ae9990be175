// The least-squares correction of the ephemeris from the fit sums.
#include "ephemeris/linear_fit.h"
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

FitSums sums_of(std::initializer_list<std::pair<double, double>> minima) {
    FitSums s;
    for (const auto &[E, oc] : minima) {
        s.n = s.n + 1;
        add_to_fit(E, oc, s);
    }
    return s;
}

struct FitCase {
    int line;
    FitSums sums;
    double dP, dM0, r;
};

// Minima on a straight line O-C = dM0 + dP E: the fit gives back its slope and intercept,
// and r = 1 or -1 with the sign of the slope.
TEST(LinearFit, PointsOnAStraightLine) {
    const FitCase cases[] = {
        {__LINE__, sums_of({{0, 0.010}, {100, 0.020}, {200, 0.030}}), 0.0001, 0.010, 1},
        {__LINE__, sums_of({{0, 0.01}, {10, -0.01}}), -0.002, 0.01, -1},
        // a secondary enters with its half epoch: O-C = 0.001 E exactly
        {__LINE__, sums_of({{10.5, 0.0105}, {20, 0.020}, {-3.5, -0.0035}}), 0.001, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        double dP = 9, dM0 = 9, r = 9;
        FitFailure failure = FitFailure::rounding;
        linear_fit(c.sums, dP, dM0, r, failure);
        EXPECT_EQ(failure, FitFailure::none);
        EXPECT_NEAR(dP, c.dP, 1e-15);
        EXPECT_NEAR(dM0, c.dM0, 1e-15);
        EXPECT_NEAR(r, c.r, 1e-12);
    }
}

FitSums one_epoch_many_times() {
    // 1000 minima of one epoch whose square is beyond 2^53: the sums round, so
    // n SEE - SE^2 need not come out as 0
    FitSums s;
    for (int i = 0; i < 1000; ++i) {
        s.n = s.n + 1;
        add_to_fit(123456789.5, 0.001 * (i % 7), s);
    }
    return s;
}

struct FailureCase {
    int line;
    FitSums sums;
    FitFailure failure;
};

TEST(LinearFit, FitsThatCannotBeFormed) {
    const FailureCase cases[] = {
        {__LINE__, FitSums{}, FitFailure::too_few},
        {__LINE__, sums_of({{10, 0.01}}), FitFailure::too_few},
        {__LINE__, sums_of({{5, 0.01}, {5, 0.02}, {5, 0.03}}), FitFailure::one_epoch},
        {__LINE__, one_epoch_many_times(), FitFailure::one_epoch},
        {__LINE__, sums_of({{0, 0.02}, {10, 0.02}, {30.5, 0.02}}), FitFailure::equal_oc},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        double dP = 9, dM0 = 9, r = 9;
        FitFailure failure = FitFailure::none;
        linear_fit(c.sums, dP, dM0, r, failure);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(dP, 0);
        EXPECT_EQ(dM0, 0);
        EXPECT_EQ(r, 0);
    }
}

TEST(LinearFit, ADenominatorLostToRoundingIsRefused) {
    // O-C values one unit of the last place apart: n SOO - SO^2 rounds to 0 (0.1) or
    // below it (0.3), although they are not all equal
    for (double oc : {0.1, 0.3}) {
        SCOPED_TRACE(oc);
        double next = std::nextafter(oc, 1.0);
        FitSums s = sums_of({{0, oc}, {1e6, next}, {2e6, oc}});
        double dP = 9, dM0 = 9, r = 9;
        FitFailure failure = FitFailure::none;
        linear_fit(s, dP, dM0, r, failure);
        EXPECT_EQ(failure, FitFailure::rounding);
        EXPECT_EQ(dP, 0);
    }
}

} // namespace
