#include "reduction.h"
#include "formula.h"
#include <cmath>

void primary_epoch(const double &x, double &E) {
    // std::round is exact and takes halves away from zero
    E = std::round(x);
}

void secondary_epoch(const double &x, double &E) {
    double whole = std::trunc(x);
    if (x == whole)
        E = x >= 0 ? x + 0.5 : x - 0.5;
    else
        E = std::floor(x) + 0.5;
}

namespace {

// Beyond this an epoch can no longer carry its half.
constexpr double EPOCH_LIMIT = 2251799813685248.0; // 2^51

struct Trial {
    double E, Mcalc, oc;
};

// Tries the epoch E0 + k; keeps it in best when it is closer than best.
bool try_epoch(const double &Mobs, const double &M0, const double &P, const double &q,
               const double &E0, const double &k, Trial &best) {
    if (!std::isfinite(k) || k == 0)
        return false;
    double E = E0 + k;
    if (!(std::fabs(E) < EPOCH_LIMIT))
        return false;
    double Mcalc = 0;
    mcalc_quadratic(E, M0, P, q, Mcalc);
    double oc = Mobs - Mcalc;
    if (std::fabs(oc) < std::fabs(best.oc))
        best = {E, Mcalc, oc};
    return std::fabs(oc) <= P / 2;
}

// The two whole offsets around u, the nearer one first.
void around(const double &u, double &first, double &second) {
    double below = std::floor(u);
    double above = below + 1;
    bool belowNearer = u - below <= above - u;
    first = belowNearer ? below : above;
    second = belowNearer ? above : below;
}

} // namespace

// The adjustment of E. Moving E by whole cycles keeps a primary epoch whole and a
// secondary one half-integral. With u the offset from the starting epoch E0, the full
// formula is Mcalc(E0) + s u + q u^2 (s = P + 2 q E0), so O-C vanishes at the roots of
// q u^2 + s u - oc0 = 0. Every epoch with |O-C| <= P/2 lies in an interval around one
// of these roots (or, when there is no real root, around the turning point -s / 2q, the
// parabola's nearest approach to Mobs), and such an interval that holds an epoch of the
// right kind also holds one of the two next to its root. So the step tries, in order:
// the two epochs around the root nearer to E0 (nearer first), then the two around the
// other root, or the two around the turning point. It stops at the first with
// |O-C| <= P/2; when none reaches that, no epoch does, and it ends with the epoch of
// least |O-C| met (E0 included). At most four trials: the step always ends.
void quadratic_step(const double &Mobs, const double &M0, const double &P, const double &q,
                    double &E, double &Mcalc, double &oc, bool &reached) {
    double E0 = E;
    mcalc_quadratic(E0, M0, P, q, Mcalc);
    oc = Mobs - Mcalc;
    reached = std::fabs(oc) <= P / 2;
    if (reached)
        return;

    Trial best{E0, Mcalc, oc};
    double oc0 = oc;
    double s = P + 2 * q * E0;
    double disc = s * s + 4 * q * oc0;
    double aims[2];
    int nAims = 0;
    if (disc >= 0) {
        // the root nearer to E0 without cancellation, the other from their product
        double w = s + std::copysign(std::sqrt(disc), s);
        if (w != 0) {
            aims[nAims++] = 2 * oc0 / w;
            aims[nAims++] = -w / (2 * q);
        }
    } else {
        aims[nAims++] = -s / (2 * q);
    }

    for (int a = 0; a < nAims && !reached; ++a) {
        double first = 0, second = 0;
        around(aims[a], first, second);
        reached = try_epoch(Mobs, M0, P, q, E0, first, best) ||
                  try_epoch(Mobs, M0, P, q, E0, second, best);
    }
    E = best.E;
    Mcalc = best.Mcalc;
    oc = best.oc;
}
