// The O-C lines of choice 5.
#include "oc.h"
#include "recordio/recordio.h"
#include <cmath>

namespace {

constexpr rio::Format OC_LINE{"(1X,A5,1X,F12.8,1X,A5,1X,F11.2,1X,A7,1X,F15.7)"};

// True when E under F11.2 reads the same from its single as from itself: the single holds
// E exactly and its seven digits reach the two decimals, or the decimals are zeros anyway
// (a whole E of at most seven digits).
bool single_edits_alike(double E) {
    if (double(float(E)) != E)
        return false;
    double a = std::fabs(E);
    return a < 1e5 || (a < 1e7 && E == std::trunc(E));
}

} // namespace

void write_oc_line(const double &oc, const double &E, const double &Mobs,
                   const bool &singleOnConsole) {
    // O-C is always shown from its single value
    float ocSingle = float(oc);
    float ESingle = float(E);
    // the same line on both units is edited once; from the double when the single reads
    // alike, as the double needs no search for its last significant digit
    if (single_edits_alike(E)) {
        rio::write_fmt_both(rio::CONSOLE, 1, OC_LINE,
                            {"o-c= ", ocSingle, "E= ", E, ",Mobs= ", Mobs});
        return;
    }
    if (singleOnConsole) {
        rio::write_fmt_both(rio::CONSOLE, 1, OC_LINE,
                            {"o-c= ", ocSingle, "E= ", ESingle, ",Mobs= ", Mobs});
        return;
    }
    rio::write_fmt(rio::CONSOLE, OC_LINE, {"o-c= ", ocSingle, "E= ", E, ",Mobs= ", Mobs});
    rio::write_fmt(1, OC_LINE, {"o-c= ", ocSingle, "E= ", ESingle, ",Mobs= ", Mobs});
}
