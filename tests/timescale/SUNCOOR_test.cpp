#include "timescale/SUNCOOR.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(SUNCOOR, WorkedPositions) {
    struct Row {
        int line;
        double T, L, R; // L to 6 significant digits, R to 6 decimals
    };
    const Row rows[] = {
        {__LINE__, 0.0, 4.88069, 0.983266}, // JD 2415020.0, 279.643 degrees
        {__LINE__, 1.0, 4.89352, 0.983318}, // JD 2451545.0, 280.378 degrees
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double L = 0, R = 0;
        SUNCOOR(r.T, L, R);
        EXPECT_NEAR(L, r.L, 5e-6);
        EXPECT_NEAR(R, r.R, 5e-7);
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
