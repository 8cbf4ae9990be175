// Choice 4: the calculated time of minimum of one epoch.
#include "choices.h"
#include "formula.h"
#include "recordio/recordio.h"

void choice_mcalc(const Ephemeris &star) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"Wyliczanie M calc."});
    rio::write_list(CONSOLE, {" podaj E:   "});
    double E = 0;
    rio::read_list(CONSOLE, {E});
    // always the full formula: it gives the linear value when q = 0, and needs no P
    double Mcalc = 0;
    mcalc_quadratic(E, star.M0, star.P, star.q, Mcalc);
    rio::write_list(CONSOLE, {"mc = ", Mcalc});
    rio::write_list(1, {"mc = ", Mcalc});
}
