// The epoch count of a time, and the one rule on periods too small to number it.
#pragma once

// x = (t - M0) / P: the time t in periods from M0, from which every choice forms its
// epochs (the nearest whole or half epoch, AINT(x - 2) and the 20 half-epochs after it,
// AINT(x - 0.5)).
//
// The ephemeris can number t when x is a finite number, lies within the range of a
// single-precision epoch (a float overflows from 2^128 - 2^103 on, and the log shows
// every epoch as a single), and the calculated times of the epochs up to EPOCH_REACH
// from x are finite. A period far too small for the distance of t from M0 fails this:
// P = 1e-320 (a subnormal) makes x infinite a day from M0, P = 1e-300 makes it larger
// than any single. So does P = 0, and a q so large that the parabola overflows.
//
// Given:    t         the time (an observed minimum, the start of a list, a mean time)
//           M0, P, q  the ephemeris; q = 0 where the choice uses the linear form only
// Returned: x         (t - M0) / P
//           formed    true when the ephemeris can number t
void epoch_count(const double &t, const double &M0, const double &P, const double &q, double &x,
                 bool &formed);

// How far from x the choices take their epochs: the lists run from AINT(x - 2) + 0.5
// to AINT(x - 2) + 20.
constexpr double EPOCH_REACH = 21;

// epoch_count for a choice: when the ephemeris cannot number t, the console is told
// "epoki nie da sie wyznaczyc" and the result is false: the choice ends, as it does
// with P = 0.
bool count_epochs(const double &t, const double &M0, const double &P, const double &q, double &x);
