#include "timescale/HELCORR.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Each correction two ways, both from solar_values.py beside this file: the prescribed
// formula evaluated in 40-digit decimal arithmetic, which the doubles must meet to 1e-13 d
// (below 1e-8 s); and astropy's heliocentric light travel time for the same star taken
// in the mean equinox of the date, which the method itself misses by up to 0.043 s, so
// it is held to 0.1 s of it. The first three are the stated examples, whose 8 decimals
// both agree with.
TEST(HELCORR, TheFormulaInDecimalArithmeticAndAstropy) {
    const double deg = std::acos(-1.0) / 180;
    struct Row {
        int line;
        double jd, RAhours, DECdeg, formula, astropy; // corrections in days
    };
    const Row rows[] = {
        {__LINE__, 2451545.0, 18, -20, -0.005576181967431891, -0.005576248485524877},
        {__LINE__, 2450000.0, 0, 0, 0.005553065996480659, 0.005553014535305166},
        {__LINE__, 2450000.0, 6, 30, 0.001553261918115203, 0.0015533042191091726},
        {__LINE__, 2415020.0, 13.5, 62.25, 0.0014659247458572587, 0.0014660103698321677},
        {__LINE__, 2460000.5, 21.2, -75.0, -0.002262126871184024, -0.002262197862650083},
        {__LINE__, 2433282.5, 3.1, 40.95, 0.003755806245721805, 0.003755874685088856},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double RArad = r.RAhours * 15 * deg, DECrad = r.DECdeg * deg;
        double T = (r.jd - 2415020) / 36525;
        double hcorr = 0;
        HELCORR(RArad, DECrad, T, hcorr);
        EXPECT_NEAR(hcorr, r.formula, 1e-13);
        EXPECT_NEAR(hcorr, r.astropy, 0.1 / 86400);
    }
}

} // namespace
