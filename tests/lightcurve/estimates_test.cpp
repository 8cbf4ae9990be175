/*
 * Checks how a brightness estimate between two comparison stars becomes a magnitude, and how clock
 * times become a running observation time. The functions hand their state on through reference
 * arguments: the star indices serve a later estimate whose letter names no star, and the previous
 * hours let the next time be reached by a difference. The first time therefore has to be computed
 * before any next one. Each test runs a table of rows and traces the row's source line on failure.
 */
#include "lightcurve/estimates.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ConvertEstimate, StepsInterpolateBetweenTheComparisonStars) {
    ComparisonTable table{};
    table[0] = 8.16;  // a
    table[1] = 8.34;  // b
    table[14] = 10.5; // o
    struct Row {
        // Each star is weighted with the other's step: (8.16 * 4 + 8.34 * 2) / 6 = 8.22. A step of
        // 0 thus gives that star's own magnitude and leaves the other unused.
        int line;
        char letter1;
        std::int32_t step1;
        char letter2;
        std::int32_t step2;
        // Indices count from 1, so a is 1 and o is 15; 0 means no known star, as for z, whose
        // table entry is 0.
        std::int32_t index1, index2; // before
        std::int32_t status;
        double magnitude;
        std::int32_t index1After, index2After;
    };
    const Row rows[] = {
        {__LINE__, 'a', 2, 'b', 4, 0, 0, estimate_ok, (8.16 * 4 + 8.34 * 2) / 6, 1, 2}, // 8.22
        {__LINE__, 'a', 0, 'b', 4, 0, 0, estimate_ok, 8.16, 1, 2},
        {__LINE__, 'a', 3, 'b', 0, 0, 0, estimate_ok, 8.34, 1, 2},
        {__LINE__, 'o', 1, 'a', 1, 0, 0, estimate_ok, (10.5 + 8.16) / 2, 15, 1},
        // an upper-case letter is no comparison star: the index of the last estimate serves
        {__LINE__, 'A', 2, 'b', 4, 1, 0, estimate_ok, (8.16 * 4 + 8.34 * 2) / 6, 1, 2},
        {__LINE__, 'A', 2, 'b', 4, 0, 0, estimate_no_star, 0, 0, 2},
        {__LINE__, 'a', 2, 'z', 4, 0, 0, estimate_no_star, 0, 1, 0},
        // a star that the steps do not use may be unknown
        {__LINE__, 'a', 0, 'z', 4, 0, 0, estimate_ok, 8.16, 1, 0},
        {__LINE__, 'z', 3, 'b', 0, 0, 0, estimate_ok, 8.34, 0, 2},
        {__LINE__, 'a', 2, 'b', -2, 0, 0, estimate_zero_sum, 0, 1, 2},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        std::int32_t index1 = r.index1, index2 = r.index2, status = -1;
        double magnitude = 0;
        convert_estimate(table, {r.letter1}, r.step1, {r.letter2}, r.step2, index1, index2,
                         magnitude, status);
        EXPECT_EQ(status, r.status);
        EXPECT_EQ(index1, r.index1After);
        EXPECT_EQ(index2, r.index2After);
        // In the other rows the magnitude is only a filler. The indices above are checked even
        // then, since they are set whatever the status.
        if (r.status == estimate_ok) {
            EXPECT_DOUBLE_EQ(magnitude, r.magnitude);
        }
    }
}

TEST(EstimateTime, FirstEstimateIsTheHeliocentricJulianDate) {
    // JD 2450000.0 for a star at 0h, 0 deg: HJD - JD = +0.00555307 d
    struct Row {
        int line;
        double day, hour, minute, second;
    };
    const Row rows[] = {
        {__LINE__, 9, 12, 0, 0},
        {__LINE__, 9.25, 6, 0, 0}, // the day's fraction and the hours add up
        {__LINE__, 9, 11, 59, 60},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double estimateTime = 0, previousHours = 0;
        first_estimate_time(1995, 10, r.day, r.hour, r.minute, r.second, 0.0, 0.0, estimateTime,
                            previousHours);
        EXPECT_NEAR(estimateTime, 2450000.00555307, 1e-8);
        // Only the clock time is kept: the row with day 9.25 expects 6, without the quarter day.
        EXPECT_DOUBLE_EQ(previousHours, r.hour + (r.minute + r.second / 60) / 60);
    }
}

// A negative difference gains 24 hours: 0:05 after 23:55 is -23.83 + 24 = 0.17 h, or 10 minutes.
// Equal times give 0, not a day, so successive estimates must be less than a day apart.
TEST(EstimateTime, NextEstimatesAdvanceByTheHoursBetweenThem) {
    struct Row {
        int line;
        double previous, hour, minute, second, days;
    };
    const Row rows[] = {
        {__LINE__, 23 + 55 / 60.0, 0, 5, 0, 10 / 1440.0}, // past midnight: 10 minutes
        {__LINE__, 21.5, 21, 30, 0, 0},                   // the same time again
        {__LINE__, 21.5, 22, 0, 36, (0.5 + 0.01) / 24},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double estimateTime = 2450000.5, previousHours = r.previous;
        next_estimate_time(r.hour, r.minute, r.second, estimateTime, previousHours);
        EXPECT_NEAR(estimateTime - 2450000.5, r.days, 1e-9);
        EXPECT_DOUBLE_EQ(previousHours, r.hour + (r.minute + r.second / 60) / 60);
    }
}

} // namespace
