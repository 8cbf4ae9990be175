// KWEE against minima whose true time is known: Gaussian dips of 0.8 mag, sigma 0.02 d,
// sampled evenly over 0.12 d, with or without a small deterministic noise.
#include "lightcurve/kwee_curve.h"
#include "log_fixture.h"
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

constexpr double Tb = 2450000.0;

// Uniform noise in [-1, 1) from a linear congruential sequence.
struct Noise {
    std::uint32_t s;
    explicit Noise(std::int32_t n) : s(12345u + std::uint32_t(n)) {
        for (int i = 0; i < 10; ++i)
            next();
    }
    double next() {
        s = (s * 1103515245u + 12345u) & 0x7fffffffu;
        return s / 2147483648.0 * 2 - 1;
    }
};

// The dip centred tc days after Tb, read into the window of T0 = Tb + tc + offset steps.
struct Timing {
    std::int32_t status = -1;
    double tmin = 0;
    float err = 0;
};

Timing time_dip(std::int32_t n, double noise, double tc, double offset) {
    static KweeCurve curve;
    static KweeGrid grid;
    Noise g(n);
    const double h = 0.12 / (n - 1);
    const double T0 = Tb + tc + offset * h;
    float x0 = float(T0 - Tb);
    curve.NTOT = 0;
    Timing r;
    for (std::int32_t i = 0; i < n; ++i) {
        const double t = Tb + tc - 0.06 + 0.0001 + i * h;
        const double u = (t - Tb - tc) / 0.02;
        const double y = 10 + 0.8 * std::exp(-u * u / 2) + noise * g.next();
        r.tmin = t;
        kwee_keep(t, float(y), Tb, x0, 0.07f, curve, r.status);
    }
    float H = 0;
    kwee_prepare(curve, H, r.status);
    EXPECT_EQ(r.status, kwee_going);
    kwee_passes(curve, Tb, x0, H, grid, r.tmin, r.err, r.status);
    return r;
}

class KweeAccuracy : public WithLog {};

TEST_F(KweeAccuracy, SymmetricDipsAreFoundWithinTheirError) {
    struct Row {
        int line;
        double tc; // true minimum, days after Tb
        std::int32_t n;
        double noise, offset, errors; // |found - true| must stay below errors x err
    };
    // The reported error comes from the scatter left at the vertex; its derivation takes
    // the sums' points as independent, so with noise the time strays by up to a few
    // errors. Without noise only the interpolation leaves a scatter, and the time stays
    // within one error. (Noise-free curves sampled densely leave almost no scatter at all:
    // VAR comes out about 0, the step is halved, and the grid soon outgrows its table.)
    const Row rows[] = {
        {__LINE__, 0.1321, 50, 0, 0.3, 1},       {__LINE__, 0.1321, 50, 0, 1.3, 1},
        {__LINE__, 0.1321, 50, 0, -2.2, 1},      {__LINE__, 0.4321, 100, 0, 0.3, 1},
        {__LINE__, 0.4321, 100, 0, -2.2, 1},     {__LINE__, 0.1321, 50, 0.002, 0.3, 3},
        {__LINE__, 0.1321, 50, 0.002, -2.2, 3},  {__LINE__, 0.1321, 100, 0.002, 1.3, 3},
        {__LINE__, 0.1321, 200, 0.002, 0.3, 3},  {__LINE__, 0.1321, 400, 0.002, 0.3, 3},
        {__LINE__, 0.1321, 400, 0.002, -2.2, 3}, {__LINE__, 0.1321, 50, 0.005, 1.3, 3},
        {__LINE__, 0.1321, 100, 0.005, -2.2, 3}, {__LINE__, 0.1321, 200, 0.005, 0.3, 3},
        {__LINE__, 0.4321, 200, 0.005, -2.2, 3},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        const Timing run = time_dip(r.n, r.noise, r.tc, r.offset);
        ASSERT_EQ(run.status, kwee_found);
        EXPECT_GT(run.err, 0);
        EXPECT_LT(std::fabs(run.tmin - (Tb + r.tc)), r.errors * run.err);
    }
}

TEST_F(KweeAccuracy, EveryRunEndsInAMinimumOrInTheNotFoundReport) {
    // Denser sampling and centres nearer the end of the day wear single precision down:
    // the squares of the trial centres lose the step, halving grows the grid. Whatever the
    // curve, a result is a finite time with an error, or no error at all.
    for (double tc : {0.1321, 0.4321, 0.7321, 0.9321})
        for (double noise : {0.0, 0.002, 0.005})
            for (std::int32_t n : {50, 100, 200, 400})
                for (double offset : {0.3, 1.3, -2.2, 7.5}) {
                    SCOPED_TRACE(testing::Message()
                                 << tc << " " << noise << " " << n << " " << offset);
                    const Timing run = time_dip(n, noise, tc, offset);
                    EXPECT_TRUE(std::isfinite(run.tmin));
                    if (run.status == kwee_found) {
                        EXPECT_GT(run.err, 0);
                        EXPECT_LT(std::fabs(run.tmin - (Tb + tc)), 0.07);
                    } else {
                        EXPECT_EQ(run.err, 0);
                    }
                }
}

TEST_F(KweeAccuracy, LopsidedDipRunsOutOfPassesWithoutAMinimum) {
    // falls over 0.01 d and rises over 0.05 d: the most symmetric centre of such a dip
    // lies far out on its shallow side, the trial centre walks that way half a step at
    // every pass, and the passes run out before a parabola closes round it
    static KweeCurve curve;
    static KweeGrid grid;
    const double tc = 0.3;
    float x0 = float(tc + 0.004);
    curve.NTOT = 0;
    std::int32_t status = kwee_going;
    for (int i = 0; i < 121; ++i) {
        const double t = Tb + tc - 0.06 + i * 0.001;
        const double u = t - Tb - tc;
        const double y = u < 0 ? 10.8 + 80 * u : 10.8 - 16 * u;
        kwee_keep(t, float(y < 10 ? 10 : y), Tb, x0, 0.07f, curve, status);
    }
    float H = 0;
    kwee_prepare(curve, H, status);
    float err = 0;
    double tmin = 0;
    kwee_passes(curve, Tb, x0, H, grid, tmin, err, status);
    EXPECT_EQ(status, kwee_going);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(x0, tc + 0.004 + 11 * 0.0005, 1e-6); // eleven half steps
}

} // namespace
