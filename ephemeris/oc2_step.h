// The quadratic step of an O-C reduction with its line, in both editions.
#pragma once

// The time the O-C2 line ends with: the observed one (the main program) or the calculated
// one (the compact edition).
enum class LastTime { observed, calculated };

// With q not zero: the quadratic step from the epoch E of the linear reduction, then on
// the console and in the results log its O-C2 line, or, when no epoch reaches
// |O-C2| <= P/2, the message in its place. Nothing when q is zero.
//
// Given:    Mobs        observed time of minimum
//           M0, P, q    the ephemeris
//           last        the time that ends the O-C2 line
//           E           the epoch of the linear reduction
// Returned: E, Mcalc, oc  the values of the step (unchanged when q is zero)
void oc2_step(const double &Mobs, const double &M0, const double &P, const double &q,
              const LastTime &last, double &E, double &Mcalc, double &oc);
