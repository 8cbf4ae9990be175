/*
 * Adds one minimum to the running fit sums; comparing each with the first is enough to detect any
 * spread.
 */
#include "linear_fit.h"

void add_to_fit(const double &E, const double &oc, FitSums &sums) {
    if (!sums.started) {
        sums.started = true;
        sums.firstE = E;
        sums.firstOc = oc;
    }
    if (E != sums.firstE)
        sums.epochsDiffer = true;
    if (oc != sums.firstOc)
        sums.ocsDiffer = true;
    sums.SE += E;
    sums.SO += oc;
    sums.SEO += E * oc;
    sums.SEE += E * E;
    sums.SOO += oc * oc;
}
