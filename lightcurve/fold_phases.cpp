#include "phase_fold.h"
#include "recordio/aint.h"

void fold_phases(const double &Mcalc, const double &P, const std::int32_t &n,
                 ObservationTable &table) {
    for (std::int32_t i = 0; i < n; ++i) {
        double phi = (table[i][OBS_TIME] - Mcalc) / P;
        phi = phi - rio::AINT(phi);
        if (phi < 0)
            phi = phi + 1;
        table[i][OBS_PHASE] = phi;
    }

    // Insertion by neighbour exchanges: a row moves back only past rows of strictly
    // larger phase, so rows of equal phase keep their file order.
    for (std::int32_t i = 1; i < n; ++i) {
        for (std::int32_t k = i; k > 0 && table[k][OBS_PHASE] < table[k - 1][OBS_PHASE]; --k) {
            ObservationRow row = table[k];
            table[k] = table[k - 1];
            table[k - 1] = row;
        }
    }

    for (std::int32_t i = 0; i < n; ++i) {
        table[n + i][OBS_PHASE] = table[i][OBS_PHASE] + 1;
        table[n + i][OBS_TIME] = table[i][OBS_TIME];
        table[n + i][OBS_BRIGHTNESS] = table[i][OBS_BRIGHTNESS];
    }
}
