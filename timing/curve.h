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

// Leaves out, from a tidied curve, each point that repeats an earlier one in time,
// magnitude and error (a file given twice): the same measurement twice would pass for two.
// Returns the number left out.
int drop_repeated_points(Curve &c);

// Merges, in a tidied curve, the points at one time (times written to few decimals, or two
// values a time) into one: their mean, weighted by the errors where they are given, with
// the error of that mean. Neighbours at a spacing of 0 would otherwise pass the difference
// of two values for the noise. Returns the number of points merged into others.
int merge_same_times(Curve &c);

// Leaves out the magnitudes more than 10 from the curve's median: no eclipse is that deep,
// and such a value marks a missing measurement (99.999, -99) whose spike would hide the
// minimum beside it. Returns the number left out.
int drop_far_magnitudes(Curve &c);

// What screen left out or merged.
struct Screened {
    int far = 0, repeated = 0, merged = 0;
};

// Readies a tidied curve for the timing: drop_far_magnitudes first, so that no mark of no
// measurement is merged into a measurement at its time, then drop_repeated_points, then
// merge_same_times.
Screened screen(Curve &c);

} // namespace timing
