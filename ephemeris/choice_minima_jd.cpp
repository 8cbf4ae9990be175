// Choice 6: the next 40 minima as Julian Dates.
#include "choices.h"
#include "epoch_count.h"
#include "formula.h"
#include "has_period.h"
#include "recordio/recordio.h"
#include "starting_epoch.h"

void choice_minima_jd(const Ephemeris &star) {
    using rio::CONSOLE;
    if (!has_period(star.P))
        return;
    rio::write_list(CONSOLE, {"Wyliczanie minimow na przod"});
    rio::write_list(CONSOLE, {"podaj JD  "});
    double JD0 = 0;
    rio::read_list(CONSOLE, {JD0});
    double x = 0;
    // x is not used below; the call only ends the choice when the epochs around JD0 cannot be
    // numbered.
    if (!count_epochs(JD0, star.M0, star.P, star.q, x))
        return;
    double E = 0;
    starting_epoch(JD0, star.M0, star.P, E);
    // half-epochs: secondary and primary minima alternately
    for (int i = 0; i < 40; ++i) {
        // Raised before use, so the list starts half an epoch after the starting one: x = 100.3
        // gives AINT(98.3) = 98, and E runs from 98.5 to 118.
        E = E + 0.5;
        double Mcalc = 0;
        // Both forms agree at q = 0; the branch also picks the label, Mc-lin or Mc-par.
        if (star.q == 0) {
            mcalc_linear(E, star.M0, star.P, Mcalc);
            rio::write_list(CONSOLE, {"Mc-lin= ", Mcalc, "E= ", E});
            rio::write_list(1, {"Mc-lin= ", Mcalc, "E= ", E});
        } else {
            mcalc_quadratic(E, star.M0, star.P, star.q, Mcalc);
            rio::write_list(CONSOLE, {"Mc-par= ", Mcalc, "E= ", E});
            rio::write_list(1, {"Mc-par= ", Mcalc, "E= ", E});
        }
    }
}
