// Observed minima from any source, and the ephemeris they are reduced against.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace ocfit {

// One observed time of minimum.
struct Minimum {
    double time = 0;  // JD or HJD/BJD, the time scale of the ephemeris
    double error = 0; // standard error in days; 0 when the source gives none
    int type = 0;     // 1 primary, 2 secondary, 0 undetermined (reduced as a primary)
    int source = 0;   // index into Minima::sources
    int line = 0;     // of its record in the source file, 0 when unknown
};

// The minima of one star with the names of their sources (visits, files).
struct Minima {
    std::vector<Minimum> minima;
    std::vector<std::string> sources;
    int repeated = 0; // minima left out because an earlier source held the same one
    std::unordered_multimap<long long, int> cells; // minima by time, for add_minimum
};

// Adds a minimum unless an earlier source holds the same one (the same type and a time
// within tolerance days); returns false when it was left out as a repeat.
bool add_minimum(Minima &m, const Minimum &x, double tolerance = 5e-7);

// How many minima carry an error.
int with_errors(const Minima &m);

// The reference ephemeris: Mcalc = M0 + P E + q E^2.
struct Elements {
    std::string name;  // where it came from: a file, the command line, the log
    std::string scale; // the time scale of M0, as stated; empty: as given
    double M0 = 0, P = 0, q = 0;
};

} // namespace ocfit
