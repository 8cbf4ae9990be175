#include "lightcurve/kwee_curve.h"
#include "log_fixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double Tb = 2450000.0;

// Points X = i/64, i = 0..64, of y = (x - m)^2 or y = x: binary fractions of few bits,
// so every single-precision step is exact and the sums can be reasoned out by hand.
KweeCurve sampled(float (*y)(float, float), float m) {
    KweeCurve c;
    for (int i = 0; i <= 64; ++i) {
        c.X[i] = i / 64.0f;
        c.Y[i] = y(c.X[i], m);
    }
    c.NTOT = 65;
    float H = 0;
    std::int32_t status = -1;
    kwee_prepare(c, H, status);
    EXPECT_EQ(status, kwee_going);
    EXPECT_EQ(H, 1 / 64.0f);
    return c;
}
float parabola(float x, float m) {
    return (x - m) * (x - m);
}
float ramp(float x, float) {
    return x;
}

TEST(KweeKeep, WindowIsOpenAndCountsFromTheBaseDay) {
    struct Row {
        int line;
        double t;
        bool kept;
    };
    // T0 = 2450123.75: base day 2450123, centre 0.75, half-width 0.25
    const Row rows[] = {
        {__LINE__, 2450124.0, false},  // exactly W after T0
        {__LINE__, 2450123.5, false},  // exactly W before
        {__LINE__, 2450123.999, true}, // just inside
        {__LINE__, 2450123.501, true}, {__LINE__, 2450123.2, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        KweeCurve c;
        std::int32_t status = -1;
        kwee_keep(r.t, 9.5f, 2450123.0, 0.75f, 0.25f, c, status);
        EXPECT_EQ(status, kwee_going);
        ASSERT_EQ(c.NTOT, r.kept ? 1 : 0);
        if (r.kept) {
            EXPECT_EQ(c.X[0], float(r.t - 2450123.0));
            EXPECT_EQ(c.Y[0], 9.5f);
        }
    }
}

TEST(KweeKeep, FiveHundredAndFirstPointInTheWindowStopsTheReading) {
    KweeCurve c;
    std::int32_t status = kwee_going;
    for (int i = 0; i < 500; ++i)
        kwee_keep(Tb + 0.1 + i * 1e-4, 10.0f, Tb, 0.1f, 1.0f, c, status);
    EXPECT_EQ(status, kwee_going);
    kwee_keep(Tb + 0.5, 10.0f, Tb, 0.1f, 1.0f, c, status);
    EXPECT_EQ(status, kwee_too_many);
    EXPECT_EQ(c.NTOT, 500);
    kwee_keep(Tb + 5.0, 10.0f, Tb, 0.1f, 1.0f, c, status); // outside: passed over
    EXPECT_EQ(status, kwee_going);
}

TEST(KweePrepare, PointsMustBeTwoOrMoreWithRisingTimes) {
    struct Row {
        int line;
        std::int32_t n;
        float X[4];
        std::int32_t status;
    };
    const Row rows[] = {
        {__LINE__, 0, {}, kwee_too_few},
        {__LINE__, 1, {0.5f}, kwee_too_few},
        {__LINE__, 4, {0.1f, 0.2f, 0.2f, 0.3f}, kwee_not_rising}, // a slope would divide by 0
        {__LINE__, 3, {0.1f, 0.3f, 0.2f}, kwee_not_rising},       // out of time order
        {__LINE__, 2, {0.1f, 0.3f}, kwee_going},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        KweeCurve c;
        for (std::int32_t i = 0; i < r.n; ++i)
            c.X[i] = r.X[i];
        c.NTOT = r.n;
        float H = -1;
        std::int32_t status = -1;
        kwee_prepare(c, H, status);
        EXPECT_EQ(status, r.status);
    }
}

TEST(KweePrepare, SlopesAndMeanSpacing) {
    KweeCurve c;
    c.X = {0, 0.25f, 1};
    c.Y = {1, 2, 0};
    c.NTOT = 3;
    float H = 0;
    std::int32_t status = -1;
    kwee_prepare(c, H, status);
    EXPECT_EQ(status, kwee_going);
    EXPECT_EQ(c.D[0], 4.0f);
    EXPECT_EQ(c.D[1], -2.0f / 0.75f);
    EXPECT_EQ(H, 0.5f);
}

TEST(KweeParabola, CoefficientsVertexAndVariance) {
    struct Row {
        int line;
        float x0, Tp, Tm, S1, S2, S3;
        std::int32_t NTOT, status;
        float A, B, C, vertex, VAR;
    };
    const float x0 = 0.5f, Tp = 0.5f + 1 / 128.0f, Tm = 0.5f - 1 / 128.0f;
    const Row rows[] = {
        // S(x) = A (x - x0)^2 + S1 through sums at the half-step points
        {__LINE__, x0, Tp, Tm, 0, 1 / 64.0f, 1 / 64.0f, 65, kwee_going, 256, -256, 64, 0.5f, 0},
        {__LINE__, x0, Tp, Tm, 1, 2, 2, 16, kwee_going, 16384, -16384, 4097, 0.5f,
         1.1552719115570653e-05f},
        // near 1 the squares carry 24 bits: Tp^2 + Tm^2 - 2 x0^2 rounds to 0
        {__LINE__, 1, 1 + 0x1p-23f, 1 - 0x1p-24f, 1, 2, 2, 65, kwee_no_parabola, 0, 0, 0, 0, 0},
        // sums past the single range make A infinite
        {__LINE__, x0, Tp, Tm, 1e38f, 3e38f, 3e38f, 65, kwee_no_parabola, 0, 0, 0, 0, 0},
        // a step worn below the resolution of x0: Tp = Tm
        {__LINE__, x0, x0, x0, 1, 2, 2, 65, kwee_no_parabola, 0, 0, 0, 0, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        float A = 7, B = 7, C = 7, vertex = 7, VAR = 7;
        std::int32_t status = -1;
        kwee_parabola(r.x0, r.Tp, r.Tm, r.x0 * r.x0, r.Tp * r.Tp, r.Tm * r.Tm, r.S1, r.S2, r.S3,
                      r.NTOT, A, B, C, vertex, VAR, status);
        EXPECT_EQ(status, r.status);
        if (r.status != kwee_going) {
            EXPECT_EQ(VAR, 7); // nothing returned
            continue;
        }
        EXPECT_EQ(A, r.A);
        EXPECT_EQ(B, r.B);
        EXPECT_EQ(C, r.C);
        EXPECT_EQ(vertex, r.vertex);
        EXPECT_FLOAT_EQ(VAR, r.VAR);
    }
}

class KweePass : public WithLog {};

TEST_F(KweePass, ShiftsHalfAStepTowardsTheSmallerSumOrHalvesTheStep) {
    struct Row {
        int line;
        float m; // the minimum of the curve
        float x0, H;
        std::int32_t status;
    };
    const float H = 1 / 64.0f;
    const Row rows[] = {
        {__LINE__, 0.5f + 2 * H, 0.5f + H / 2, H, kwee_going}, // S2 < S1 < S3: to Tp
        {__LINE__, 0.5f - 2 * H, 0.5f - H / 2, H, kwee_going}, // S3 < S1 < S2: to Tm
        {__LINE__, 0.5f - H / 4, 0.5f + H / 2, H, kwee_going}, // S1 = S3 < S2: to Tp
        // S1 = 0 < S2 = S3: a parabola through 0, VAR = 0: the same centre, half the step
        {__LINE__, 0.5f, 0.5f, H / 2, kwee_going},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        const KweeCurve c = sampled(parabola, r.m);
        static KweeGrid grid;
        float x0 = 0.5f, step = H, err = 5;
        double tmin = 123;
        std::int32_t status = -1;
        kwee_pass(c, Tb, grid, x0, step, tmin, err, status);
        EXPECT_EQ(status, r.status);
        EXPECT_EQ(x0, r.x0);
        EXPECT_EQ(step, r.H);
        if (r.H != H) {
            EXPECT_EQ(err, 0);
            EXPECT_EQ(tmin, Tb + 0.5);
        } else {
            EXPECT_EQ(tmin, 123); // a shift pass leaves the time alone
        }
    }
}

TEST_F(KweePass, EqualSumsEverywhereShiftElevenTimesAndNoMore) {
    const KweeCurve c = sampled(ramp, 0);
    static KweeGrid grid;
    float x0 = 0.5f, H = 1 / 64.0f, err = 0;
    double tmin = 123;
    std::int32_t status = -1;
    kwee_passes(c, Tb, x0, H, grid, tmin, err, status);
    EXPECT_EQ(status, kwee_going); // the passes ran out
    EXPECT_EQ(x0, 0.5f + 11 / 128.0f);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(tmin, 123); // still the last time read
}

TEST_F(KweePass, RepeatedHalvingStopsBeforeTheGridOutgrowsItsTable) {
    // N = 31, 63, 127 in the three parabola passes, then 255 pairs would need 512 entries
    const KweeCurve c = sampled(parabola, 0.5f);
    static KweeGrid grid;
    float x0 = 0.5f, H = 1 / 64.0f, err = 0;
    double tmin = 0;
    std::int32_t status = -1;
    kwee_passes(c, Tb, x0, H, grid, tmin, err, status);
    EXPECT_EQ(status, kwee_grid_too_long);
    EXPECT_EQ(H, 1 / 512.0f);
    EXPECT_EQ(x0, 0.5f);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(tmin, Tb + 0.5); // the vertex of the last parabola formed
}

TEST_F(KweePass, SparseCurveHasNoPairsAndEndsNotFound) {
    KweeCurve c;
    c.X = {0, 0.5f, 1};
    c.Y = {10, 11, 10};
    c.NTOT = 3;
    float H = 0;
    std::int32_t status = -1;
    kwee_prepare(c, H, status);
    static KweeGrid grid;
    float x0 = 0.5f, err = 0;
    double tmin = 77;
    kwee_passes(c, Tb, x0, H, grid, tmin, err, status);
    EXPECT_EQ(status, kwee_going);
    EXPECT_EQ(x0, 0.5f + 11 * 0.25f); // N <= 0: S1 = S2 = S3 = 0, always to Tp
    EXPECT_EQ(err, 0);
    EXPECT_EQ(tmin, 77);
}

TEST(KweeSums, GridEndOnTheLastPointTakesTheLastSegment) {
    // x0 half-way between points: Tp + N H lands exactly on X = 1
    const KweeCurve c = sampled(parabola, 0.5f);
    static KweeGrid grid;
    const float H = 1 / 64.0f, x0 = 0.5f + H / 2;
    std::int32_t N = 0, status = -1;
    float S1 = -1, S2 = -1, S3 = -1;
    kwee_sums(c, x0, H, x0 + H / 2, x0 - H / 2, grid, N, S1, S2, S3, status);
    EXPECT_EQ(status, kwee_going);
    ASSERT_EQ(N, 31);
    EXPECT_EQ(grid.V[2 * N + 1], 1.0f);
    EXPECT_EQ(grid.WV[2 * N + 1], c.Y[64]);
    EXPECT_GT(S1, 0);
}

TEST(KweeSums, VanishedStepIsRefused) {
    const KweeCurve c = sampled(ramp, 0);
    static KweeGrid grid;
    std::int32_t N = 0, status = -1;
    float S1 = -1, S2 = -1, S3 = -1;
    kwee_sums(c, 0.5f, 0.0f, 0.5f, 0.5f, grid, N, S1, S2, S3, status);
    EXPECT_EQ(status, kwee_grid_too_long);
}

} // namespace
