#include "lightcurve/phase_fold.h"
#include <gtest/gtest.h>

namespace {

TEST(ReferenceMinimum, EpochOneBelowTheNearestFromHalfAPeriodOn) {
    struct Row {
        int line;
        double Tmean, E, Mcalc;
    };
    // M0 = 2450000, P = 1: x = Tmean - M0
    const Row rows[] = {
        {__LINE__, 2450010.25, 9, 2450009.0}, // x = 10.25: the nearest minimum at phase 1
        {__LINE__, 2450010.7, 10, 2450010.0}, // x = 10.7: epoch 11 lies at phase 1
        {__LINE__, 2450000.25, 0, 2450000.0}, // less than half a period after M0
        {__LINE__, 2449996.8, -3, 2449997.0}, // x = -3.2, before M0
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double E = 99, Mcalc = 0;
        reference_minimum(r.Tmean, 2450000.0, 1.0, E, Mcalc);
        EXPECT_EQ(E, r.E);
        EXPECT_EQ(Mcalc, r.Mcalc);
    }
}

void put(ObservationTable &table, std::int32_t i, double time, double brightness) {
    table[i][OBS_TIME] = time;
    table[i][OBS_BRIGHTNESS] = brightness;
}

TEST(FoldPhases, TwoObservationsListedTwiceOverPhasesZeroToTwo) {
    static ObservationTable table;
    put(table, 0, 2450010.3, 9.3);
    put(table, 1, 2450010.2, 9.1);
    fold_phases(2450009.0, 1.0, 2, table);
    const double phase[] = {0.2, 0.3, 1.2, 1.3};
    const double brightness[] = {9.1, 9.3, 9.1, 9.3};
    const double time[] = {2450010.2, 2450010.3, 2450010.2, 2450010.3};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(table[i][OBS_PHASE], phase[i], 1e-9);
        EXPECT_EQ(table[i][OBS_BRIGHTNESS], brightness[i]);
        EXPECT_EQ(table[i][OBS_TIME], time[i]);
    }
}

TEST(FoldPhases, SortIsStableAndNegativePhasesWrapIntoZeroToOne) {
    // Binary fractions keep the phases exact. The brightness numbers the rows in file order.
    static ObservationTable table;
    const double times[] = {10.5, 3.25, 7.5, 2.75, -2.75, 4.0};
    const std::int32_t n = 6;
    for (std::int32_t i = 0; i < n; ++i)
        put(table, i, times[i], i + 1);
    fold_phases(0.0, 1.0, n, table);
    // phases 0.5, 0.25, 0.5, 0.75, 0.25 (from -0.75), 0 (exactly at a minimum)
    const double phase[] = {0, 0.25, 0.25, 0.5, 0.5, 0.75};
    const double order[] = {6, 2, 5, 1, 3, 4};
    for (std::int32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i][OBS_PHASE], phase[i]);
        EXPECT_EQ(table[i][OBS_BRIGHTNESS], order[i]);
        EXPECT_EQ(table[n + i][OBS_PHASE], phase[i] + 1);
        EXPECT_EQ(table[n + i][OBS_BRIGHTNESS], order[i]);
        EXPECT_EQ(table[n + i][OBS_TIME], table[i][OBS_TIME]);
    }
}

TEST(FoldPhases, FullTableFillsEveryRowWithoutPassingIt) {
    static ObservationTable table;
    for (std::int32_t i = 0; i < OBS_CAPACITY; ++i)
        put(table, i, OBS_CAPACITY - i + 0.5, i); // falling times, all of phase 0.5
    fold_phases(0.0, 1.0, OBS_CAPACITY, table);
    EXPECT_EQ(table[OBS_CAPACITY - 1][OBS_BRIGHTNESS], OBS_CAPACITY - 1); // file order kept
    EXPECT_EQ(table[OBS_ROWS - 1][OBS_PHASE], 1.5);
    EXPECT_EQ(table[OBS_ROWS - 1][OBS_BRIGHTNESS], OBS_CAPACITY - 1);
}

} // namespace
