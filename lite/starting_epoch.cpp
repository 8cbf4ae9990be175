/*
 * Sets the epoch about two periods back: a quotient of 10.7 gives 8.
 */
#include "lite/starting_epoch.h"
#include "recordio/aint.h"

namespace lite {

void starting_epoch(const double &JD0, const Star &star, double &E0) {
    E0 = rio::AINT((JD0 - star.M0) / star.P - 2);
}

} // namespace lite
