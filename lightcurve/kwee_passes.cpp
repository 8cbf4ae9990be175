/*
 * Repeats kwee_step, which changes x0 and H in place, so each pass starts where the previous one
 * ended.
 */
#include "kwee_curve.h"

void kwee_passes(const KweeCurve &curve, const double &Tb, float &x0, float &H, KweeGrid &grid,
                 double &tmin, float &err, KweePassValues &last, const bool &records,
                 std::int32_t &status) {
    status = kwee_going;
    std::int32_t K = 0;
    // K counts the passes: the passes end when K would pass 11
    while (status == kwee_going && K <= 10) {
        K = K + 1;
        // last is overwritten every time; if the passes run out, status remains kwee_going.
        kwee_step(curve, Tb, grid, x0, H, tmin, err, last, status);
        if (records)
            kwee_pass_records(last);
    }
}

void kwee_passes(const KweeCurve &curve, const double &Tb, float &x0, float &H, KweeGrid &grid,
                 double &tmin, float &err, std::int32_t &status) {
    // Needed only for the call; this overload discards the last pass's values.
    KweePassValues last;
    kwee_passes(curve, Tb, x0, H, grid, tmin, err, last, true, status);
}
