// Epochs of observed minima around halves and below M0, and the quadratic step.
#include "ephemeris/epoch_count.h"
#include "ephemeris/formula.h"
#include "ephemeris/reduction.h"
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Formula, EpochZeroGivesM0AndLinearHalfEpochAddsItsPeriods) {
    double Mcalc = 0;
    mcalc_quadratic(0, 2450000.5, 2.1, 1e-7, Mcalc);
    EXPECT_EQ(Mcalc, 2450000.5);
    mcalc_quadratic(100.5, 2450000.0, 1.0, 0, Mcalc);
    EXPECT_EQ(Mcalc, 2450100.5);
    mcalc_linear(100.5, 2450000.0, 1.0, Mcalc);
    EXPECT_EQ(Mcalc, 2450100.5);
}

struct EpochCase {
    int line;
    double x;
    double primary;
    double secondary;
};

TEST(Reduction, EpochsAroundHalvesAndNegatives) {
    const EpochCase cases[] = {
        {__LINE__, 10.3, 10, 10.5},
        {__LINE__, -1.2, -1, -1.5},
        {__LINE__, -0.3, 0, -0.5},
        {__LINE__, 2.5, 3, 2.5},
        {__LINE__, -2.5, -3, -2.5},
        {__LINE__, 0.5, 1, 0.5},
        {__LINE__, -0.5, -1, -0.5},
        // a whole x lies between two half-epochs: away from zero
        {__LINE__, 0, 0, 0.5},
        {__LINE__, 2, 2, 2.5},
        {__LINE__, -2, -2, -2.5},
        {__LINE__, 10.7, 11, 10.5},
        {__LINE__, -10.7, -11, -10.5},
        // the largest double below a half: x + 0.5 would round up to 1
        {__LINE__, 0.49999999999999994, 0, 0.5},
        {__LINE__, 1000000.5, 1000001, 1000000.5},
        {__LINE__, -1000000.5, -1000001, -1000000.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        double E = 99;
        primary_epoch(c.x, E);
        EXPECT_EQ(E, c.primary);
        secondary_epoch(c.x, E);
        EXPECT_EQ(E, c.secondary);
    }
}

struct StepCase {
    int line;
    double Mobs, M0, P, q;
    double start; // the epoch of the linear reduction
    double E;     // expected final epoch
    double oc;    // expected final O-C
};

// Expected epochs from a search over thousands of epochs around the start (python).
TEST(Reduction, QuadraticStepReachesHalfAPeriodKeepingTheKindOfEpoch) {
    const StepCase cases[] = {
        // already within P/2: no adjustment
        {__LINE__, 2450010.3, 2450000.0, 1.0, 1e-6, 10, 10, 0.2999},
        // q E^2 = 100 periods at the start: 84 cycles back, primary and secondary
        {__LINE__, 1000.3, 0, 1.0, 1e-4, 1000, 916, 0.3944},
        {__LINE__, 1000.8, 0, 1.0, 1e-4, 1000.5, 916.5, 0.302775},
        {__LINE__, 500.2, 0, 1.0, -1e-4, 500, 528, 0.0784},
        // Mobs before the parabola's turning point: the epoch of the turning point
        {__LINE__, -25.3, 0, 1.0, 0.01, -25, -50, -0.3},
        // the near crossing falls between two epochs 1.1 P apart; only the far one
        // reaches P/2
        {__LINE__, 110.5944433339996, 0, 1.0, 0.0009994003597841295, 111, -1101, 0.1203278},
        // no epoch reaches P/2 (epochs 3 P apart on both branches): the nearest met
        {__LINE__, 201.5, 0, 1.0, 0.01, 202, 100, 1.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        double E = c.start, Mcalc = 0, oc = 0;
        bool reached = false;
        quadratic_step(c.Mobs, c.M0, c.P, c.q, E, Mcalc, oc, reached);
        EXPECT_EQ(E, c.E);
        EXPECT_NEAR(oc, c.oc, 1e-6);
        EXPECT_EQ(oc, c.Mobs - Mcalc);
        // the nearest epoch met is told apart from one within P/2
        EXPECT_EQ(reached, std::fabs(c.oc) <= c.P / 2);
    }
}

TEST(Reduction, QuadraticStepEndsWhenTheFormulaOverflows) {
    double E = 10, Mcalc = 0, oc = 0;
    bool reached = true;
    quadratic_step(2450010.3, 2450000.0, 1.0, 1e307, E, Mcalc, oc, reached);
    EXPECT_FALSE(reached);
    EXPECT_EQ(E, 10);
    EXPECT_TRUE(std::isinf(oc));
}

struct CountCase {
    int line;
    double t, M0, P, q;
    bool formed;
};

// The smallest period whose epoch count of a time a day from M0 a float still holds:
// a bisection over the doubles (their bit patterns keep their order) between
// 1 / FLT_MAX, whose count converts to a finite float, and half of it, whose does not.
double smallest_period() {
    auto fits = [](std::uint64_t bits) {
        return std::isfinite(static_cast<float>(1.0 / std::bit_cast<double>(bits)));
    };
    std::uint64_t good =
        std::bit_cast<std::uint64_t>(1.0 / double(std::numeric_limits<float>::max()));
    std::uint64_t bad =
        std::bit_cast<std::uint64_t>(0.5 / double(std::numeric_limits<float>::max()));
    while (good - bad > 1) {
        std::uint64_t mid = bad + (good - bad) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return std::bit_cast<double>(good);
}

TEST(EpochCount, PeriodsTooSmallOrFormulasTooLargeCannotNumberATime) {
    const double edge = smallest_period();
    const CountCase cases[] = {
        {__LINE__, 2450010.3, 2450000.0, 1.0, 0, true},
        {__LINE__, 2450010.3, 2450000.0, 0.0, 0, false},    // no ephemeris
        {__LINE__, 2450010.3, 2450000.0, 1e-320, 0, false}, // x infinite
        {__LINE__, 2450010.3, 2450000.0, 1e-300, 0, false}, // x beyond any float
        {__LINE__, 2450000.0, 2450000.0, 1e-320, 0, true},  // at M0 itself: epoch 0
        {__LINE__, 1.0, 0.0, edge, 0, true},
        {__LINE__, 1.0, 0.0, std::nextafter(edge, 0.0), 0, false},
        {__LINE__, -1.0, 0.0, edge, 0, true},                // before M0 alike
        {__LINE__, 2450010.3, 2450000.0, 1.0, 1e307, false}, // the parabola overflows
        {__LINE__, 2450010.3, 2450000.0, 1e307, 0, false},   // so does 20 P
        {__LINE__, std::nan(""), 2450000.0, 1.0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        double x = 0;
        bool formed = !c.formed;
        epoch_count(c.t, c.M0, c.P, c.q, x, formed);
        EXPECT_EQ(formed, c.formed);
    }
}

} // namespace
