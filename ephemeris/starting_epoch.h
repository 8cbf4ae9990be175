// The first epoch of the lists of coming minima.
#pragma once

// E0 = AINT((JD0 - M0) / P - 2): the lists start 1.5 to 2.5 periods before JD0.
//
// Given:    JD0     the full Julian Date the list starts from
//           M0, P   the ephemeris (P not zero)
// Returned: E0      whole epoch, truncated toward zero
void starting_epoch(const double &JD0, const double &M0, const double &P, double &E0);
