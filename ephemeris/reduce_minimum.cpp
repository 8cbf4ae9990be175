// The reduction of one observed minimum of choice 5.
#include "epoch_count.h"
#include "formula.h"
#include "oc.h"
#include "oc2_step.h"
#include "reduction.h"

// A minimum of type 0 (undetermined) is reduced as a primary only, with q zero or not:
// every minimum gives one reduction, so its lines and its single entry in the fit sums
// go together whatever the ephemeris.
void reduce_minimum(const Ephemeris &star, const double &Mobs, const double &type,
                    const Source &source, FitSums &sums, bool &formed) {
    double x = 0;
    formed = count_epochs(Mobs, star.M0, star.P, star.q, x);
    if (!formed)
        return;
    bool secondary = type == 2;
    double E = 0;
    if (secondary)
        secondary_epoch(x, E);
    else
        primary_epoch(x, E);
    // the linear form, even when q is not zero: the fit is against M0 + P E
    double Mcalc = 0;
    mcalc_linear(E, star.M0, star.P, Mcalc);
    double oc = Mobs - Mcalc;
    write_oc_line(oc, E, Mobs, secondary && source == Source::keyboard);
    if (source == Source::file)
        add_to_fit(E, oc, sums);
    oc2_step(Mobs, star.M0, star.P, star.q, LastTime::observed, E, Mcalc, oc);
}
