// Choice 4: Mcalc of the current star for an epoch typed by the user.
#include "ephemeris/formula.h"
#include "lite/choices.h"
#include "recordio/recordio.h"

namespace lite {

void choice_mcalc(const Star &star, Values &v) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"Wyliczanie M calc."});
    rio::write_list(CONSOLE, {" podaj E:   "});
    rio::read_list(CONSOLE, {v.E});
    // always the full formula: with q = 0 it gives the linear value
    mcalc_quadratic(v.E, star.M0, star.P, star.q, v.Mcalc);
    rio::write_list(CONSOLE, {"mc = ", v.Mcalc});
    rio::write_list(1, {"mc = ", v.Mcalc});
}

} // namespace lite
