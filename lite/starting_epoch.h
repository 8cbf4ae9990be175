// The first epoch of the lists of coming minima.
#pragma once
#include "lite/star.h"

namespace lite {

// E0 = AINT((JD0 - M0) / P - 2): the lists start 1.5 to 2.5 periods before JD0.
//
// Given:    JD0     the full Julian Date the list starts from
//           star    the ephemeris (P not zero)
// Returned: E0      whole epoch, truncated toward zero (-2.7 gives -2)
void starting_epoch(const double &JD0, const Star &star, double &E0);

} // namespace lite
