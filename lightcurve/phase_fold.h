// Folding the observations of choice 9 onto two cycles of the ephemeris.
#pragma once
#include "observation_table.h"
#include <cstdint>

// reference_minimum: the epoch E and time Mcalc of the reference minimum near Tmean.
//
// Given:    Tmean   mean time of the observations, days
//           M0, P   epoch-0 minimum and period of the ephemeris (P nonzero)
// Returned: E       x - 0.5 truncated toward zero, x = (Tmean - M0) / P: for x >= 0.5 one
//                   less than the epoch nearest to x, so that minimum falls at phase 1
//           Mcalc   E * P + M0
void reference_minimum(const double &Tmean, const double &M0, const double &P, double &E,
                       double &Mcalc);

// fold_phases: phases of rows 1..n, a stable sort by phase, and the copies one cycle on.
//
// Given:    Mcalc, P  the reference minimum and the period (P nonzero)
//           n         observations in the table, 0 <= n <= OBS_CAPACITY
// Returned: table     rows 1..n: phase in [0, 1), ascending, equal phases in file order;
//                     rows n+1..2n: the same observations with phase + 1
void fold_phases(const double &Mcalc, const double &P, const std::int32_t &n,
                 ObservationTable &table);
