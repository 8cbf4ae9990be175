#include "starting_epoch.h"
#include "recordio/aint.h"

void starting_epoch(const double &JD0, const double &M0, const double &P, double &E0) {
    // before M0 the truncation goes toward zero: -2.7 gives -2
    E0 = rio::AINT((JD0 - M0) / P - 2);
}
