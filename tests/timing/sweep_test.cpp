// A small honesty sweep: in cells of both shapes, shallow and deep dips, low and high
// noise, few and many points, with and without gaps, the errors match the actual scatter
// of the times about the truth and few times lie beyond 3 errors; at noise up to 0.01 mag
// almost every covered minimum is found.
#include "sweep.h"
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using synthetic::Shape;

// Under the address sanitizer a few curves a cell go through the code for memory faults;
// the figures are checked in the ordinary build.
constexpr int TRIALS = synthetic::SANITIZED ? 10 : 150;
constexpr bool FIGURES = !synthetic::SANITIZED;

TEST(Sweep, ErrorsFollowTheScatter) {
    struct Row {
        int line;
        Shape shape;
        double depth, noise;
        int points, gaps;
    };
    const Row rows[] = {
        {__LINE__, Shape::gaussian, 0.3, 0.003, 200, 0},
        {__LINE__, Shape::gaussian, 1.0, 0.001, 200, 1},
        {__LINE__, Shape::gaussian, 0.1, 0.01, 2000, 0},
        {__LINE__, Shape::limb_darkened, 0.3, 0.01, 200, 0},
        {__LINE__, Shape::limb_darkened, 0.1, 0.01, 50, 0},
        {__LINE__, Shape::limb_darkened, 1.0, 0.03, 200, 2},
        {__LINE__, Shape::gaussian, 0.3, 0.03, 2000, 1},
        {__LINE__, Shape::limb_darkened, 0.3, 0.001, 2000, 0},
        // a deep eclipse measured to a millimagnitude, whose contacts the polynomial does
        // not quite follow: the misfit is no noise and must not widen the error
        {__LINE__, Shape::limb_darkened, 1.0, 0.001, 2000, 0},
        // the same eclipse in 50 points: its steep branches raise the noise measured over
        // the whole curve, which must not widen the error (the noise beside it holds)
        {__LINE__, Shape::limb_darkened, 1.0, 0.001, 50, 0},
        // a window of about 20 points, whose residuals' scatter alone is measured on some 15
        // degrees of freedom: pooled with the noise beside it, few errors come out too small
        {__LINE__, Shape::gaussian, 0.3, 0.01, 50, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        synthetic::Recipe s;
        s.shape = r.shape;
        s.depth = r.depth;
        s.noise = r.noise;
        s.points = r.points;
        s.gaps = r.gaps;
        synthetic::Cell c = synthetic::run_cell(s, TRIALS, 7000 + std::uint64_t(r.line), 100);
        if (!FIGURES)
            continue;
        ASSERT_GT(c.found, 100);
        std::printf(
            "line %d: median error / rms scatter %.2f, / robust scatter %.2f; rms of dt / error "
            "%.2f; beyond 3 errors %.1f %%; found %.1f %%\n",
            r.line, c.ratio(), c.median_error / c.robust, c.z_rms, 100 * c.beyond3(),
            100 * c.found_rate());
        // each time against its own error: the normalised deviations scatter by about 1; and
        // the median error against the robust scatter of the times. A cell's errors vary
        // from curve to curve (gaps, few points), so the median error falls below the rms
        // scatter even where each error is right: the README's table shows both.
        EXPECT_GE(c.z_rms, 0.8);
        EXPECT_LE(c.z_rms, 1.25);
        EXPECT_GE(c.median_error / c.robust, 0.8);
        EXPECT_LE(c.median_error / c.robust, 1.25);
        // the aim is at most 1 %: 3 % leaves room for a few curves of 150 (the shallow dips
        // in heavy noise below reach more)
        EXPECT_LE(c.beyond3(), 0.03);
        if (r.noise <= 0.01) {
            EXPECT_GE(c.found_rate(), 0.99);
        }
    }
}

} // namespace

// A shallow dip in heavy noise holds its centre weakly: the residual sum is flat about its
// least, and the window settles on whatever the noise makes of the half-depth points, which
// a bootstrap at the fixed window never sees. The error must cover both for few times to
// lie far out.
TEST(Sweep, WeakSignalKeepsFewTimesFarOut) {
    for (Shape shape : {Shape::gaussian, Shape::limb_darkened})
        for (int points : {50, 200}) {
            synthetic::Recipe s;
            s.shape = shape;
            s.depth = 0.1;
            s.noise = 0.03;
            s.points = points;
            synthetic::Cell c = synthetic::run_cell(s, TRIALS, 9000 + std::uint64_t(points), 100);
            if (!FIGURES)
                continue;
            std::printf("shape %d, %d points: beyond 3 errors %.1f %%, rms of dt / error %.2f\n",
                        int(shape), points, 100 * c.beyond3(), c.z_rms);
            // with the window held fixed in the resamples 2.5-6.7 % of the curves of 50 points
            // lay beyond 3 errors and dt / error had an rms of 1.3-1.6
            EXPECT_LE(c.beyond3(), 0.02) << int(shape) << " " << points;
            EXPECT_LE(c.z_rms, 1.25) << int(shape) << " " << points;
        }
}

// A deep eclipse in 50 points measured to a tenth of a millimagnitude (a bright star from
// space): the polynomial misses the contacts by a hundred times the noise, and with a gap
// the points of the two branches do not mirror each other, so that the misfit moves the
// centre by an amount that depends on where the points fall. Averaged residuals projected
// on the fit missed part of it (12 of 692 times beyond 3 errors, dt / error of rms 1.10);
// the spread of the centre as the points are shifted along the curve covers it.
TEST(Sweep, MisfitOnUnmirroredPointsIsCovered) {
    int found = 0;
    int beyond = 0;
    double z2 = 0;
    for (int gaps : {1, 2}) {
        synthetic::Recipe s;
        s.shape = Shape::limb_darkened;
        s.depth = 1.0;
        s.noise = 1e-4;
        s.points = 50;
        s.gaps = gaps;
        synthetic::Cell c = synthetic::run_cell(s, synthetic::SANITIZED ? 10 : 400,
                                                9500 + std::uint64_t(gaps), 100);
        found += c.found;
        beyond += c.beyond;
        z2 += c.z_rms * c.z_rms * c.found;
    }
    if (!FIGURES)
        return;
    std::printf("beyond 3 errors %d of %d, rms of dt / error %.2f\n", beyond, found,
                std::sqrt(z2 / found));
    EXPECT_LE(beyond, 0.01 * found);
    EXPECT_GE(std::sqrt(z2 / found), 0.8);
    EXPECT_LE(std::sqrt(z2 / found), 1.25);
}

// The noise rising through a shallow minimum (the sky brightening, thin cloud): the noise
// beside the window lies well below the residuals' scatter, which is noise all the same, for
// a few terms follow so shallow a dip to within it. Taken for misfit and scaled down to the
// noise beside, the residuals gave errors of 0.60-0.85 times the robust scatter of the
// times, and 2-5 % of the times lay beyond 3 errors.
TEST(Sweep, NoiseRisingThroughAShallowDipIsNoMisfit) {
    for (Shape shape : {Shape::gaussian, Shape::limb_darkened})
        for (int points : {50, 200}) {
            synthetic::Recipe s = synthetic::recipe(shape, 0.2, 0.004, points);
            s.noisier = 2;
            synthetic::Cell c = synthetic::run_cell(s, TRIALS, 9700 + std::uint64_t(points), 100);
            if (!FIGURES)
                continue;
            std::printf("shape %d, %d points: median error / robust scatter %.2f, rms of dt / "
                        "error %.2f, beyond 3 errors %.1f %%\n",
                        int(shape), points, c.median_error / c.robust, c.z_rms, 100 * c.beyond3());
            EXPECT_GE(c.median_error / c.robust, 0.8) << int(shape) << " " << points;
            EXPECT_LE(c.z_rms, 1.25) << int(shape) << " " << points;
            EXPECT_LE(c.beyond3(), 0.03) << int(shape) << " " << points;
        }
}
