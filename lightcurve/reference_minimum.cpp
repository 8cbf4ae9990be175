/*
 * Counts periods from M0 down to a whole epoch: x = 7.3 gives E = 6.
 */
#include "phase_fold.h"
#include "recordio/aint.h"

void reference_minimum(const double &Tmean, const double &M0, const double &P, double &E,
                       double &Mcalc) {
    double x = (Tmean - M0) / P;
    E = rio::AINT(x - 0.5);
    Mcalc = E * P + M0;
}
