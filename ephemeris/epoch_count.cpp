#include "epoch_count.h"
#include "formula.h"
#include "recordio/recordio.h"
#include <cmath>

namespace {

// 2^128 - 2^103: the halfway point above FLT_MAX, from which a double rounds to an
// infinite float.
constexpr double SINGLE_OVERFLOW = 0x1.ffffffp+127;

} // namespace

void epoch_count(const double &t, const double &M0, const double &P, const double &q, double &x,
                 bool &formed) {
    x = (t - M0) / P;
    formed = false;
    // NaN fails every comparison
    if (!(std::fabs(x) < SINGLE_OVERFLOW))
        return;
    double before = x - EPOCH_REACH, after = x + EPOCH_REACH;
    double Mbefore = 0, Mafter = 0;
    mcalc_quadratic(before, M0, P, q, Mbefore);
    mcalc_quadratic(after, M0, P, q, Mafter);
    formed = std::isfinite(Mbefore) && std::isfinite(Mafter);
}

bool count_epochs(const double &t, const double &M0, const double &P, const double &q, double &x) {
    bool formed = false;
    epoch_count(t, M0, P, q, x, formed);
    if (!formed)
        rio::write_list(rio::CONSOLE, {"epoki nie da sie wyznaczyc"});
    return formed;
}
