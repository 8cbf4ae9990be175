// Every minimum reduced again from its time against one ephemeris.
#pragma once
#include "minima.h"
#include <vector>

namespace ocfit {

// One minimum on the chosen ephemeris.
struct Point {
    double E = 0;     // whole for a primary (or undetermined), whole + 1/2 for a secondary
    double oc = 0;    // time - (M0 + P E + q E^2), days
    double time = 0;  // the observed time
    double tcalc = 0; // M0 + P E, the time the light-time term is taken at
    double error = 0; // 0: none
    int type = 0;
    int source = 0;
};

// The epochs as choice 5 numbers them (nearest primary, or nearest secondary for type
// 2); with q the epoch moves until |O-C| <= P/2 as choice 5's quadratic step does.
std::vector<Point> reduce(const Minima &m, const Elements &e);

} // namespace ocfit
