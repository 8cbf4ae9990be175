// Synthetic minima for the errors of kvw: Gaussian dips with noise, timed by KWEE, the
// reported errors set against the scatter of the times about the true times.
#pragma once
#include <cstdint>

namespace plot {

struct SweepRow {
    double noise = 0; // mag, one brightness value
    int trials = 0, found = 0;
    double scatter = 0;     // rms of (time - true time) over the minima found, days
    double kvw_rms = 0;     // rms of KWEE's errors
    double revised_rms = 0; // rms of the revised errors
    double worst = 0;       // largest |time - true time| / revised error
    int jumps = 0;          // times more than 5 revised errors from the truth
};

// trials dips of depth 0.8 mag and Gaussian width (sigma) 0.015 d, each sampled by
// `points` points, one at a random time in each equal part of the window of half-width
// 0.07 d about a T0 within 0.0015 d of the true minimum (two steps of KWEE's grid); the
// brightness scatter is estimated from the points as kvw does.
SweepRow sweep_level(double noise, int points, int trials, std::uint64_t seed);

} // namespace plot
