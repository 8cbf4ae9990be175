// The stars to plan for, with their elements, from ephemeris files and catalogue tables.
#pragma once
#include <cmath>
#include <string>
#include <vector>

namespace plan {

// The time scale of an ephemeris's M0.
enum class Scale {
    hjd, // heliocentric JD in UTC, the convention of ephemeris files
    bjd, // barycentric JD in TDB
    jd,  // JD in UTC at the Earth, the light time left in
};
const char *scale_name(Scale s);
// "hjd", "bjd" or "jd", case-blind.
bool parse_scale(const std::string &text, Scale &s);

struct Target {
    std::string name;          // control characters shown as '?'
    double ra = 0, dec = 0;    // ICRS, radians
    double m0 = 0, period = 0; // M0 (in the scale below) and P, days
    double duration = NAN;     // D, hours; NaN when the star does not give it
    double secondary = 0.5;    // phase of the secondary minimum
    double depth = NAN, mag = NAN;
    bool has_scale = false; // the catalogue names the scale of M0
    Scale scale = Scale::hjd;
    std::string source; // the file (and line) it came from
};

// Reads one file: a catalogue table when its first line names the columns name, ra and dec
// (CSV), else an ephemeris file of one star. The coordinates of an ephemeris file are taken
// as they are meant for eclipta, mean coordinates of the equinox of the date: equinox_jd
// (TT) is that date. Each problem is one message "file[:line]: reason"; a bad row or file is
// left out and the rest read.
void read_stars(const std::string &path, double equinox_jd, std::vector<Target> &stars,
                std::vector<std::string> &problems);

} // namespace plan
