/*
 * Carries out one pass of the minimum search and writes its records. kwee_step compares the sums
 * at the trial centre and half a step to either side, then moves x0, or fits a parabola and either
 * accepts its vertex or halves H. What it formed goes into KweePassValues, whose flags tell
 * kwee_pass_records how much to write, so the arithmetic can also run silently.
 */
#include "kwee_curve.h"
#include "recordio/recordio.h"
#include <cmath>

namespace {

constexpr rio::Format VALUES{"(8(1P,E15.4))"};
constexpr rio::Format PARABOLA_HEADING{"(7X,'A',14X,'B',14X,'C',12X,'SIGMA')"};

} // namespace

void kwee_step(const KweeCurve &curve, const double &Tb, KweeGrid &grid, float &x0, float &H,
               double &tmin, float &err, KweePassValues &pass, std::int32_t &status) {
    // Cleared first, so a pass that stops early cannot show the previous pass's sums or parabola.
    pass = KweePassValues{};
    const float Tp = x0 + 0.5f * H;
    const float Tm = x0 - 0.5f * H;
    const float x02 = x0 * x0;
    const float Tp2 = Tp * Tp;
    const float Tm2 = Tm * Tm;
    // Copied before x0 or H changes: the records show the values this pass used.
    pass.x0 = x0;
    pass.Tp = Tp;
    pass.Tm = Tm;
    pass.H = H;

    std::int32_t N = 0;
    float S1 = 0, S2 = 0, S3 = 0;
    kwee_sums(curve, x0, H, Tp, Tm, grid, N, S1, S2, S3, status);
    if (status != kwee_going)
        return;
    // brightness values near the single range: no sum can be compared with another
    if (!std::isfinite(S1) || !std::isfinite(S2) || !std::isfinite(S3)) {
        status = kwee_sums_overflow;
        return;
    }
    pass.N = N;
    pass.S1 = S1;
    pass.S2 = S2;
    pass.S3 = S3;
    pass.sums = true;

    // Both neighbours must exceed S1 strictly. A tie such as S1 = S2 = 2, S3 = 3 still shifts,
    // here to Tp, and status stays kwee_going.
    if (!(S2 > S1 && S3 > S1)) {
        // shift pass: half a step towards the smaller sum, Tp unless Tm is smaller than x0
        x0 = S1 > S3 ? Tm : Tp;
        return;
    }

    float A = 0, B = 0, C = 0, vertex = 0, VAR = 0;
    kwee_parabola(x0, Tp, Tm, x02, Tp2, Tm2, S1, S2, S3, curve.NTOT, A, B, C, vertex, VAR, status);
    if (status != kwee_going)
        return;
    err = 0;
    if (VAR > 0)
        err = std::sqrt(VAR);
    pass.parabola = true;
    pass.A = A;
    pass.B = B;
    pass.C = C;
    pass.vertex = vertex;
    pass.VAR = VAR;
    // Added in double, because a float cannot hold a full date with a useful fraction.
    tmin = Tb + double(vertex);

    // Past this test status is still kwee_going, so the loop in kwee_passes tries again with H
    // halved, say 0.02 to 0.01.
    if (VAR > 0) {
        status = kwee_found;
        return;
    }
    // a parabola opening the wrong way or flat: a finer grid about the same centre
    H = 0.5f * H;
}

void kwee_pass_records(const KweePassValues &pass) {
    using rio::CONSOLE;
    if (!pass.sums)
        return;
    rio::write_fmt(CONSOLE, VALUES, {pass.H, pass.S1, pass.S2, pass.S3});
    rio::write_fmt(1, VALUES, {pass.H, pass.S1, pass.S2, pass.S3});
    if (!pass.parabola)
        return;
    rio::write_list(CONSOLE, {"elementy paraboli"});
    rio::write_fmt(CONSOLE, PARABOLA_HEADING, {});
    rio::write_fmt(CONSOLE, VALUES, {pass.A, pass.B, pass.C, pass.VAR});
    rio::write_list(1, {"elementy paraboli"});
    rio::write_fmt(1, PARABOLA_HEADING, {});
    rio::write_fmt(1, VALUES, {pass.A, pass.B, pass.C, pass.VAR});
}

void kwee_pass(const KweeCurve &curve, const double &Tb, KweeGrid &grid, float &x0, float &H,
               double &tmin, float &err, std::int32_t &status) {
    KweePassValues pass;
    kwee_step(curve, Tb, grid, x0, H, tmin, err, pass, status);
    kwee_pass_records(pass);
}
