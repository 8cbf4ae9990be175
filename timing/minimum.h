// One timed minimum: the symmetric fit's time and error, the classic time of Kwee and van
// Woerden beside it, and the warnings about the data and the fit.
#pragma once
#include "curve.h"
#include "symmetric_fit.h"
#include <cmath>
#include <string>

namespace timing {

enum Flag : unsigned {
    flag_asymmetric = 1, // the mirrored branches differ beyond the noise
    flag_trend = 2,      // the levels on the two sides differ beyond the noise
    flag_gap = 4,        // a gap of more than 5 median spacings inside the window
    flag_partial = 8,    // the data do not cover both branches of the minimum
    flag_few_points = 16 // fewer than 15 points in the window, or fewer than 5 on a side
};

// The flags as words joined by '+', "-" when there is none.
std::string flag_words(unsigned flags);

struct Minimum {
    double time = 0, error = 0;             // days
    char type = 'p';                        // p primary, s secondary
    int n = 0;                              // points in the window
    double w = 0;                           // half-width of the window, days
    double kvw_time = NAN, kvw_error = NAN; // NaN when KWEE finds none
    unsigned flags = 0;
    double epoch = NAN; // with an ephemeris: the cycle number (half for a secondary)
    SymmetricFit fit;
};

// The classic time and mean error of KWEE on the points |t - T0| < W, with T0 as its
// first trial centre; false when KWEE finds no minimum (or more than its tables hold).
bool kvw_column(const Curve &c, double T0, double W, double &time, double &error);

// The warnings about a fitted minimum. noise: the scatter of one value.
unsigned judge(const Curve &c, const SymmetricFit &f, double noise);

// Times the minimum near guess with the window half-width w: the fit, its flags, KWEE.
// False when the fit fails.
bool time_minimum(const Curve &c, double guess, double w, double noise, const FitOptions &o,
                  Minimum &out);

} // namespace timing
