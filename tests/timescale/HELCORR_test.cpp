#include "timescale/HELCORR.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(HELCORR, WorkedCorrections) {
    const double deg = std::acos(-1.0) / 180;
    struct Row {
        int line;
        double jd, RAhours, DECdeg, hcorr; // hcorr in days, to 8 decimals
    };
    const Row rows[] = {
        {__LINE__, 2451545.0, 18, -20, -0.00557618}, // near the Sun in early January
        {__LINE__, 2450000.0, 0, 0, +0.00555307},
        {__LINE__, 2450000.0, 6, 30, +0.00155326},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double RArad = r.RAhours * 15 * deg, DECrad = r.DECdeg * deg;
        double T = (r.jd - 2415020) / 36525;
        double hcorr = 0;
        HELCORR(RArad, DECrad, T, hcorr);
        EXPECT_NEAR(hcorr, r.hcorr, 5e-9);
    }
}

} // namespace
