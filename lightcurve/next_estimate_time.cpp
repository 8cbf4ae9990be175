#include "estimates.h"

void next_estimate_time(const double &hour, const double &minute, const double &second,
                        double &estimateTime, double &previousHours) {
    const double hours = hour + (minute + second / 60) / 60;
    double delta = hours - previousHours;
    // the date is asked only once: an earlier hour lies after midnight
    if (delta < 0)
        delta = delta + 24;
    estimateTime = estimateTime + delta / 24;
    previousHours = hours;
}
