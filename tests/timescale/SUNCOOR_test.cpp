#include "timescale/SUNCOOR.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The positions stated for 1900 January 0.5 and 2000 January 1.5, to their 6 significant
// digits (L) and 6 decimals (R).
TEST(SUNCOOR, StatedPositionsOf1900And2000) {
    double L = 0, R = 0;
    SUNCOOR(0.0, L, R); // JD 2415020.0, 279.643 degrees
    EXPECT_NEAR(L, 4.88069, 5e-6);
    EXPECT_NEAR(R, 0.983266, 5e-7);
    SUNCOOR(1.0, L, R); // JD 2451545.0, 280.378 degrees
    EXPECT_NEAR(L, 4.89352, 5e-6);
    EXPECT_NEAR(R, 0.983318, 5e-7);
}

// The same theory evaluated term by term in 40-digit decimal arithmetic by
// solar_values.py beside this file; doubles keep it to about 1e-12.
TEST(SUNCOOR, TheTheoryInDecimalArithmetic) {
    struct Row {
        int line;
        double T, L, R;
    };
    const Row rows[] = {
        {__LINE__, -2.0, -1.4281437175744156, 0.9831524993839817},
        {__LINE__, -0.5, 4.874348876104206, 0.9832240796090447},
        {__LINE__, 0.0, 4.880687015974368, 0.9832657213702015},
        {__LINE__, 0.3, 4.884580019548211, 0.9833267691952536},
        {__LINE__, 0.9577002053388091, 3.4160436497004474, 0.9988701921778519},
        {__LINE__, 1.0, 4.893523791856655, 0.9833182655046734},
        {__LINE__, 1.27, 4.897019042518437, 0.9833350937582771},
        {__LINE__, 2.0, 4.906435562993193, 0.9833450832269186},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double L = 0, R = 0;
        SUNCOOR(r.T, L, R);
        EXPECT_NEAR(L, r.L, 1e-11);
        EXPECT_NEAR(R, r.R, 1e-12);
    }
}

// Over two centuries either side of 1900 the reduced longitude keeps the sign of the
// unreduced one within 2 pi, and the distance stays on the Earth's orbit.
TEST(SUNCOOR, StaysWithinItsRangesBefore1900AndAfter) {
    const double twopi = 2 * std::acos(-1.0);
    bool negative = false;
    for (double T = -2; T <= 2; T += 0.00137) {
        SCOPED_TRACE(T);
        double L = 0, R = 0;
        SUNCOOR(T, L, R);
        EXPECT_GT(L, -twopi);
        EXPECT_LT(L, twopi);
        EXPECT_GT(R, 0.9830);
        EXPECT_LT(R, 1.0170);
        negative = negative || L < 0;
    }
    EXPECT_TRUE(negative); // dates before 1900 do reduce to negative angles
}

} // namespace
