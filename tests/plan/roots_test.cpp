#include "plan/roots.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Roots and extrema of functions whose answers are known in closed form.
TEST(Roots, BrentFindsKnownRoots) {
    struct Case {
        int line;
        plan::Function f;
        double a, b, root;
    } cases[] = {
        {__LINE__, [](double x) { return std::cos(x); }, 0, 3, M_PI / 2},
        {__LINE__, [](double x) { return x * x * x - 2; }, 0, 2, std::cbrt(2.0)},
        // a flat approach: the root of a high power is where bisection must carry it
        {__LINE__, [](double x) { return std::pow(x - 0.3, 5); }, 0, 1, 0.3},
        // a step: the sign change without a zero is found to the tolerance
        {__LINE__, [](double x) { return x < 0.7 ? -1.0 : 1.0; }, 0, 1, 0.7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        double r = plan::find_root(c.f, c.a, c.b, c.f(c.a), c.f(c.b), 1e-9);
        EXPECT_NEAR(r, c.root, 1e-6);
    }
}

TEST(Roots, GoldenSectionFindsExtremaOfEitherSign) {
    plan::Function f = [](double x) { return std::sin(x); };
    EXPECT_NEAR(plan::find_extremum(f, 0, 3, +1, 1e-9), M_PI / 2, 1e-6);
    EXPECT_NEAR(plan::find_extremum(f, 3, 6, -1, 1e-9), 3 * M_PI / 2, 1e-6);
}

} // namespace
