// One run of eclipta-minima: the light curve read, its minima found and timed, the table
// or observation file written.
#pragma once
#include <ostream>
#include <string>

namespace minima {

constexpr int EXIT_OK = 0;
constexpr int EXIT_NONE = 1; // no minimum timed, or an input that cannot be read
constexpr int EXIT_USAGE = 2;

struct Settings {
    std::string curve;     // the light-curve file
    std::string ephemeris; // an ephemeris file (*.cat); empty: every dip
    double window = 0;     // half-width of every window, days; 0: from the data
    std::string flux = "PDCSAP_FLUX";
    std::string scale;      // the time scale of a text curve; empty: "as given"
    bool free_form = false; // read the curve as choice 10 does
    bool csv = false;
    int layout = -1; // an observation file of choice 5 instead of the table
    int resamples = 200;
};

int run(const Settings &s, std::ostream &out, std::ostream &err);

} // namespace minima
