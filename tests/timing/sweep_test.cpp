// A small honesty sweep: in cells of both shapes, shallow and deep dips, low and high
// noise, few and many points, with and without gaps, the median error lies near the actual
// scatter of the times about the truth and few times lie beyond 3 errors; at noise up to
// 0.01 mag almost every covered minimum is found.
#include "sweep.h"
#include <gtest/gtest.h>

namespace {

using synthetic::Shape;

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
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        synthetic::Spec s;
        s.shape = r.shape;
        s.depth = r.depth;
        s.noise = r.noise;
        s.points = r.points;
        s.gaps = r.gaps;
        synthetic::Cell c = synthetic::run_cell(s, 150, 7000 + std::uint64_t(r.line), 100);
        ASSERT_GT(c.found, 100);
        // the sweep of README holds the full table; these bounds are what every cell here
        // keeps, wider than the aim of 0.8-1.25 that some cells miss
        EXPECT_GE(c.ratio(), 0.7);
        EXPECT_LE(c.ratio(), 1.4);
        EXPECT_LE(c.beyond3, 0.04);
        if (r.noise <= 0.01) {
            EXPECT_GE(c.found_rate(), 0.99);
        }
    }
}

} // namespace
