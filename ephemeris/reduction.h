// Reductions of one observed minimum: its epoch, and the quadratic step.
#pragma once

// Epoch of a primary minimum: x rounded to the nearest whole number, a half going to the
// whole number farther from zero (2.5 -> 3, -2.5 -> -3).
//
// Given:    x  (Mobs - M0) / P, the observed time in cycles from M0
// Returned: E  the whole epoch
void primary_epoch(const double &x, double &E);

// Epoch of a secondary minimum: the number k + 1/2 (k whole) nearest to x; a whole x lies
// halfway between two of them and goes away from zero (2 -> 2.5, -2 -> -2.5, 0 -> 0.5).
void secondary_epoch(const double &x, double &E);

// Quadratic step: the O-C against the full formula, with E moved by whole cycles until
// |O-C| <= P/2 where any epoch of its kind gives that.
//
// Given:    Mobs         observed time of minimum
//           M0, P, q     the ephemeris (q not zero)
//           E            the epoch of the linear reduction (whole or whole + 1/2)
// Returned: E            the final epoch, of the same kind as the given one
//           Mcalc, oc    the full formula at the final E, and Mobs - Mcalc
//           reached      |oc| <= P/2; false when no epoch of the kind gives that (the
//                        parabola never comes near Mobs, or passes it faster than a
//                        period per epoch): E, Mcalc and oc are then the nearest met
void quadratic_step(const double &Mobs, const double &M0, const double &P, const double &q,
                    double &E, double &Mcalc, double &oc, bool &reached);
