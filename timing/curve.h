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

// Leaves out, from a tidied curve, each point at the very time of the one before it (a file
// given twice, or two values a time): the scatter of neighbours at one time would pass for
// the noise. Returns the number left out.
int drop_repeated_times(Curve &c);

// Leaves out the magnitudes more than 10 from the curve's median: no eclipse is that deep,
// and such a value marks a missing measurement (99.999, -99) whose spike would hide the
// minimum beside it. Returns the number left out.
int drop_far_magnitudes(Curve &c);

} // namespace timing
