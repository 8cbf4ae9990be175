// A light curve: times in days, brightness in magnitudes, and the error of each value
// where the source gives one.
#pragma once
#include <string>
#include <vector>

namespace timing {

struct Curve {
    std::vector<double> t; // days, rising
    std::vector<double> m; // magnitudes
    std::vector<double> e; // magnitude errors; empty when the source gives none
    std::string scale;     // the time scale of t, as the source or the user names it
};

// Sorts the points by time and drops those that are not finite (a time, a magnitude, or
// an error that is given but not positive). Returns the number dropped.
int tidy(Curve &c);

// What screen left out or merged.
struct Screened {
    int far = 0;      // magnitudes more than 10 from the curve's median: marks of no measurement
    int repeated = 0; // repeats of an earlier point in time, magnitude and error
    int merged = 0;   // points at the time of an earlier one, merged into their mean
};

// Readies a tidied curve for the timing: leaves out the marks of no measurement (99.999,
// -99), then the repeats of a point (a file given twice), then merges the points at one
// time (times written to few decimals, or two values a time) into their mean, weighted by
// the errors where given, with the error of that mean.
Screened screen(Curve &c);

} // namespace timing
