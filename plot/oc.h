// The O-C subcommand: one diagram and one table per star, from the visits of choice 5.
#pragma once
#include "log.h"
#include "ocfit/minima.h"
#include "output.h"
#include <string>
#include <vector>

namespace plot {

// The straight line O-C = dM0 + dP E by unweighted least squares, with the standard
// errors of dP and dM0 from the scatter of the points about the line.
struct LineFit {
    bool formed = false; // at least two minima of different epochs and unequal O-C
    int n = 0;
    double dP = 0, dM0 = 0, r = 0;
    bool has_errors = false; // three or more minima
    double dP_error = 0, dM0_error = 0;
    double Emin = 0, Emax = 0;
};
LineFit fit_line(const std::vector<LoggedMinimum> &minima);

// The fitted line of every file visit (keyboard visits have no fit) whose line is formed.
struct VisitFit {
    const Visit *visit;
    LineFit fit;
};
std::vector<VisitFit> file_visit_fits(const std::vector<const Visit *> &visits);

// The visits of one star, in log order; a visit repeating the minima of an earlier one
// of the same star is left out.
struct StarVisits {
    std::string name;
    std::vector<const Visit *> visits;
};
// notes receives one line per visit left out.
std::vector<StarVisits> visits_by_star(const Log &log, std::vector<std::string> &notes);
// The reference ephemeris where none is given: the star's first in the log.
ocfit::Elements first_ephemeris(const StarVisits &s, const std::string &scale);

// The table and the fit table of a star, as CSV.
std::string oc_table(const StarVisits &s);
std::string oc_fit_table(const StarVisits &s);
} // namespace plot
