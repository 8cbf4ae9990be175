/*
 * Refines the caller's linear E, Mcalc and oc in place, then reports the outcome identically on
 * the console and unit 1.
 */
#include "oc2_step.h"
#include "recordio/recordio.h"
#include "reduction.h"
#include <string_view>

void oc2_step(const double &Mobs, const double &M0, const double &P, const double &q,
              const LastTime &last, double &E, double &Mcalc, double &oc) {
    // quadratic_step divides by 2 q to find its trial epochs, so zero must stop here.
    if (q == 0)
        return;
    bool reached = false;
    quadratic_step(Mobs, M0, P, q, E, Mcalc, oc, reached);
    // the nearest epoch met is no O-C2: say so in its place
    if (!reached) {
        rio::write_list(rio::CONSOLE, {"brak epoki z |o-c2| <= P/2"});
        rio::write_list(1, {"brak epoki z |o-c2| <= P/2"});
        // E, Mcalc and oc still return changed, holding the closest epoch tried.
        return;
    }
    const bool observed = last == LastTime::observed;
    const std::string_view label = observed ? ",Mobs= " : ",Mcalc= ";
    // Mcalc is by now the quadratic value.
    const double &time = observed ? Mobs : Mcalc;
    rio::write_list(rio::CONSOLE, {"o-c2= ", oc, "E= ", E, label, time});
    rio::write_list(1, {"o-c2= ", oc, "E= ", E, label, time});
}
