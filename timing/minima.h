// All the minima of a light curve: every dip found in it, or every minimum an ephemeris
// predicts inside it.
#pragma once
#include "curve.h"
#include "minimum.h"
#include <string>
#include <vector>

namespace timing {

struct Elements {
    double M0 = 0, P = 0; // the minimum of epoch 0 and the period, days
};

struct FindOptions {
    FitOptions fit;
    double window = 0; // the half-width of every window, days; 0: from the data
};

// A predicted minimum that could not be timed.
struct Missed {
    double time = 0, epoch = 0;
    char type = 'p';
    std::string why; // "not covered by the data", "no dip found"
};

// Times a dip found in the data: the window follows the fitted model, reaching 1.8 times
// the half-width of the model at half the dip's depth below the level about it; a window
// left holding one branch by a gap across the minimum is widened to the points beyond the
// gap. False when no fit succeeds.
struct Dip;
bool time_dip(const Curve &c, const Dip &d, double noise, const FindOptions &o, Minimum &out);

// Every dip with a minimum that could be fitted, in time order. The deepest dips are
// primaries; a dip less than 0.9 of the deepest's depth is a secondary.
std::vector<Minimum> find_minima(const Curve &c, const FindOptions &o);

// Every primary and secondary that the elements predict inside the data, each timed in the
// data within 0.15 P of it; those that cannot be timed are listed in missed.
std::vector<Minimum> predicted_minima(const Curve &c, const Elements &e, const FindOptions &o,
                                      std::vector<Missed> &missed);

} // namespace timing
