// The errors of eclipta-minima against the actual scatter of its times, cell by cell.
#pragma once
#include "synthetic.h"
#include <cstdint>
#include <vector>

namespace synthetic {

// One found minimum: its time less the truth and its error (days), and the degrees of
// freedom its error was widened for.
struct Timed {
    double dt = 0, error = 0, dof = 0;
};

struct Cell {
    int trials = 0, covered = 0, found = 0;
    double median_error = 0;  // days
    double scatter = 0;       // rms of time - truth over the found, days
    int beyond = 0;           // the found more than 3 errors from the truth
    double median_kvw = 0;    // median of KWEE's errors where it found one
    double robust = 0;        // 1.4826 times the median |time - truth|, days
    double z_rms = 0;         // rms of (time - truth) / error
    std::vector<Timed> times; // every found minimum, in the order drawn
    double ratio() const { return scatter > 0 ? median_error / scatter : 0; }
    double found_rate() const { return covered > 0 ? double(found) / covered : 0; }
    double beyond3() const { return found > 0 ? double(beyond) / found : 0; }
};

// trials curves of one kind, each run through the finding and timing of eclipta-minima;
// a minimum is found when a time lies within half the half duration of the truth.
Cell run_cell(const Recipe &s, int trials, std::uint64_t seed, int resamples = 200);

} // namespace synthetic
