#include "formula.h"

// Each product is a statement of its own, so that no compiler fuses it with the sum
// that follows: the order of operations fixes the last bit of Mcalc.

void mcalc_quadratic(const double &E, const double &M0, const double &P, const double &q,
                     double &Mcalc) {
    // the q term is rounded to a double on its own before it is added
    double qE = q * E;
    double t = qE * E;
    double EP = E * P;
    double linear = EP + M0;
    Mcalc = linear + t;
}

void mcalc_linear(const double &E, const double &M0, const double &P, double &Mcalc) {
    double EP = E * P;
    Mcalc = EP + M0;
}
