// The ephemeris formula: the calculated time of the minimum of epoch E.
#pragma once

// Mcalc(E) = M0 + P E + q E^2, quadratic form, in its fixed order of operations:
// t = (q E) E first, then Mcalc = (E P + M0) + t.
//
// Given:    E        epoch (whole for a primary, whole + 1/2 for a secondary minimum)
//           M0, P, q the ephemeris of the current star
// Returned: Mcalc    Julian Date of the minimum, in the time scale of M0
void mcalc_quadratic(const double &E, const double &M0, const double &P, const double &q,
                     double &Mcalc);

// Mcalc(E) = E P + M0, the linear form (no q term).
void mcalc_linear(const double &E, const double &M0, const double &P, double &Mcalc);
