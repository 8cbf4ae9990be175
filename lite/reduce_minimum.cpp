#include "lite/reduce_minimum.h"
#include "ephemeris/epoch_count.h"
#include "ephemeris/formula.h"
#include "ephemeris/oc2_step.h"
#include "ephemeris/reduction.h"
#include "recordio/recordio.h"

namespace lite {

namespace {

// The epoch field has 4 decimals; the last field holds Mcalc, and the A7 field shows the
// first 7 characters of its 8-character text.
constexpr rio::Format OC_LINE{"(1X,A5,1X,F12.8,1X,A5,1X,F11.4,1X,A7,1X,F15.7)"};

void write_oc_line(const double &oc, const double &E, const double &Mcalc, const bool &singleE) {
    if (singleE)
        rio::write_fmt(rio::CONSOLE, OC_LINE,
                       {"o-c= ", float(oc), "E= ", float(E), ",Mcalc= ", Mcalc});
    else
        rio::write_fmt(rio::CONSOLE, OC_LINE, {"o-c= ", float(oc), "E= ", E, ",Mcalc= ", Mcalc});
    rio::write_fmt(1, OC_LINE, {"o-c= ", float(oc), "E= ", float(E), ",Mcalc= ", Mcalc});
}

// The linear O-C line of the epoch E, then the quadratic step when q is not zero.
void reduce_at(const Star &star, const double &Mobs, const bool &singleE, double &E, double &Mcalc,
               double &oc) {
    mcalc_linear(E, star.M0, star.P, Mcalc);
    oc = Mobs - Mcalc;
    write_oc_line(oc, E, Mcalc, singleE);
    oc2_step(Mobs, star.M0, star.P, star.q, LastTime::calculated, E, Mcalc, oc);
}

} // namespace

void reduce_minimum(const Star &star, const double &Mobs, const double &type,
                    const bool &fromKeyboard, double &E, double &Mcalc, double &oc, bool &formed) {
    double x = 0;
    formed = count_epochs(Mobs, star.M0, star.P, star.q, x);
    if (!formed)
        return;
    // An undetermined minimum is reduced as a primary one only, q zero or not, as in the
    // main program: one reduction per minimum.
    if (type == 2) {
        secondary_epoch(x, E);
        reduce_at(star, Mobs, fromKeyboard, E, Mcalc, oc);
    } else {
        primary_epoch(x, E);
        reduce_at(star, Mobs, false, E, Mcalc, oc);
    }
}

} // namespace lite
