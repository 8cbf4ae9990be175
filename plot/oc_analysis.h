// The analysis of the O-C subcommand: every minimum of a star on one ephemeris, the fits
// of the models, the report, the tables and the diagram.
#pragma once
#include "log.h"
#include "oc.h"
#include "ocfit/derived.h"
#include "ocfit/fit.h"
#include "ocfit/minima.h"
#include "ocfit/report.h"
#include "output.h"
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace plot {

struct OcOptions {
    std::string ephemeris;             // --ephemeris; empty: the star's first in the log
    std::optional<ocfit::Model> model; // --model; none: linear, and no report printed
    int layout = -1;                   // --layout of an observation file; -1: guessed
    std::string name;                  // --name of a star read from a table or file
    std::string scale;                 // --time-scale of M0 and the minima, as stated
    ocfit::Mass mass;                  // --mass
    int mcmc = 0, bootstrap = 0;       // --mcmc N, --bootstrap N
    std::uint64_t seed = 1;            // --seed
    ocfit::Settings settings;          // --start, --p3-range, --clip
};

// The minima of a star of the log: every visit one source (the keyboard visits one
// together), a minimum held by several visits taken once.
ocfit::Minima log_minima(const StarVisits &s);

// The gnuplot script of the diagram of a report: points and curve name its data files.
std::string oc_diagram(const std::string &star, const ocfit::Report &r, const Output &o,
                       const std::string &points, const std::string &curve,
                       const std::string &picture);

// Fits, reports and draws one star: writes stem.oc-minima.csv, stem.oc-param.csv,
// stem.oc-report.txt, and the diagram stem.oc.gp (with its data stem.oc-points.dat and
// stem.oc-curve.dat) and its picture. The report goes to report when asked for.
void analyse_star(const std::string &star, const ocfit::Minima &m, const ocfit::Elements &e,
                  const OcOptions &opt, const Output &o, const std::string &stem, Written &w,
                  std::ostream *report);

// Writes the tables of every star of the log (as ever) and its analysis against one
// ephemeris: the given one, or else the star's first in the log.
void write_oc(const Log &log, const Output &o, const OcOptions &opt, const ocfit::Elements *given,
              Written &w, std::vector<std::string> &notes, std::ostream *report);

} // namespace plot
