// The three subcommands, each to its end: the files written go to out, one per line, and
// notes and errors to err. Each returns the exit status.
#pragma once
#include "oc_analysis.h"
#include "output.h"
#include <ostream>
#include <string>

namespace plot {

constexpr int EXIT_OK = 0;
constexpr int EXIT_NO_DATA = 1; // nothing to draw, or an input that cannot be read
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_PICTURE = gnuplot::EXIT_NOT_DRAWN;    // tables written, pictures not drawn
constexpr int EXIT_NOT_WRITTEN = gnuplot::EXIT_NOT_WRITTEN; // a file could not be written

// The log's stars, or the minima of a table or an observation file against --ephemeris.
int command_oc(const std::string &path, const Output &o, const OcOptions &opt, std::ostream &out,
               std::ostream &err);
int command_fold(const std::string &log, const Output &o, std::ostream &out, std::ostream &err);
// rms <= 0: the scatter is estimated; name empty: the curve file's name.
int command_kvw(const std::string &curve, const double &T0, const float &W, const double &rms,
                const std::string &name, const Output &o, std::ostream &out, std::ostream &err);

} // namespace plot
