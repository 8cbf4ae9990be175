// The least-squares straight line O-C = dM0 + dP E over the minima of one file visit.
#pragma once
#include <cstdint>

// Fit sums, one entry per counted minimum: its epoch and its linear O-C.
struct FitSums {
    std::int32_t n = 0; // minima read; counted by the reading loop
    double SE = 0, SO = 0, SEO = 0, SEE = 0, SOO = 0;
    // kept exactly, since the sums cannot tell a spread lost to rounding from none
    bool started = false;
    double firstE = 0, firstOc = 0;
    bool epochsDiffer = false, ocsDiffer = false;
};

// Adds one minimum (E, oc) to the sums; n is left to the reading loop.
void add_to_fit(const double &E, const double &oc, FitSums &sums);

enum class FitFailure { none, too_few, one_epoch, equal_oc, rounding };

// The correction of the period dP (slope), of M0 dM0 (intercept) and the correlation
// coefficient r of O-C with E, from the normal equations of the unweighted fit:
// D = n SEE - SE^2, dP = (n SEO - SE SO) / D, dM0 = (SEE SO - SE SEO) / D,
// r = (n SEO - SE SO) / sqrt((n SEE - SE^2)(n SOO - SO^2)).
//
// Given:    sums
// Returned: dP, dM0, r  (0 when the fit cannot be formed)
//           failure     why it cannot: fewer than two minima, all of one epoch, all O-C
//                       equal, or a denominator lost to rounding (not positive, or a value
//                       not finite)
void linear_fit(const FitSums &sums, double &dP, double &dM0, double &r, FitFailure &failure);
