/*
 * Solves the straight-line fit from the sums alone, testing for too few or equal data before any
 * division; the results stay 0 until the computed values have passed their checks.
 */
#include "linear_fit.h"
#include <cmath>

void linear_fit(const FitSums &sums, double &dP, double &dM0, double &r, FitFailure &failure) {
    dP = 0;
    dM0 = 0;
    r = 0;
    if (sums.n < 2 || !sums.started) {
        failure = FitFailure::too_few;
        return;
    }
    if (!sums.epochsDiffer) {
        failure = FitFailure::one_epoch;
        return;
    }
    if (!sums.ocsDiffer) {
        failure = FitFailure::equal_oc;
        return;
    }
    double n = sums.n;
    double SE = sums.SE, SO = sums.SO, SEO = sums.SEO, SEE = sums.SEE, SOO = sums.SOO;
    // each value is formed from the sums afresh
    double D = n * SEE - SE * SE;
    // The points (0, 1) and (1, 3) give n = 2, SE = 1, SO = 4, SEO = 3, SEE = 1: slope (6 - 4) / 1
    // = 2, intercept 4 - 3 = 1.
    double slope = (n * SEO - SE * SO) / (n * SEE - SE * SE);
    double intercept = (SEE * SO - SE * SEO) / (n * SEE - SE * SE);
    double product = (n * SEE - SE * SE) * (n * SOO - SO * SO);
    // The negated comparisons also catch NaN, and must come before the square root of product.
    if (!(D > 0) || !(product > 0) || !std::isfinite(product)) {
        failure = FitFailure::rounding;
        return;
    }
    double correlation = (n * SEO - SE * SO) / std::sqrt(product);
    if (!std::isfinite(slope) || !std::isfinite(intercept) || !std::isfinite(correlation)) {
        failure = FitFailure::rounding;
        return;
    }
    dP = slope;
    dM0 = intercept;
    r = correlation;
    failure = FitFailure::none;
}
