/*
 * Takes one light curve from its file to the written result. The reader is chosen from the file's
 * content and the settings, the points are tidied and screened, and the minima are then either
 * predicted from an ephemeris or searched for as dips. Results go to out and messages to err, so
 * that the output can be piped on. The order matters: the check of the elements uses the first and
 * last times of the curve, so it has to follow the tidying and the count of points.
 */
#include "run.h"
#include "fits_curve.h"
#include "names.h"
#include "star/star.h"
#include "timing/minima.h"
#include "timing/read.h"
#include "timing/table.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace minima {

namespace {

// Damaged lines listed one by one up to this many, the rest counted: a file of the wrong
// shape would otherwise give a line of messages for each of its lines.
constexpr std::size_t DAMAGED_SHOWN = 10;

// The most half cycles the elements may put inside the curve, and the farthest epoch from
// M0: a period far too short, or an M0 far from the data, would otherwise run without end.
constexpr double MOST_HALF_CYCLES = 1e6;
constexpr double FARTHEST_EPOCH = 1e9;

std::string points(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " point" : " points");
}

// Passed-over lines are only reported, never a failure: a file with no usable line gives a short
// or empty curve, which run then turns away by its count of points.
void read_text(const Settings &s, std::istream &in, timing::Curve &c, std::ostream &err) {
    const std::string name = printable(s.curve);
    std::vector<timing::LineNote> headers, damaged;
    c = timing::read_text_curve(in, headers, damaged);
    if (!headers.empty())
        err << "eclipta-minima: " << name << ": " << headers.size()
            << (headers.size() == 1 ? " header line" : " header lines") << " passed over (line "
            << headers.front().line
            << (headers.size() > 1 ? " to " + std::to_string(headers.back().line) : "") << ")\n";
    // With 25 damaged lines the first 10 are shown, and the message after the loop tells of 15
    // more, 25 in all.
    for (std::size_t i = 0; i < damaged.size() && i < DAMAGED_SHOWN; ++i)
        err << "eclipta-minima: " << name << ":" << damaged[i].line << ": " << damaged[i].what
            << ", passed over\n";
    if (damaged.size() > DAMAGED_SHOWN)
        err << "eclipta-minima: " << name << ": " << damaged.size() - DAMAGED_SHOWN
            << " more damaged lines passed over (" << damaged.size() << " in all)\n";
}

// False means that the reason has already been written to err, so the caller only has to return
// its status.
bool read_curve(const Settings &s, timing::Curve &c, std::ostream &err) {
    const std::string name = printable(s.curve);
    std::string message, note;
    if (std::filesystem::is_directory(s.curve)) {
        err << "eclipta-minima: " << name << " is a directory\n";
        return false;
    }
    // The first bytes decide, not the file's name, so a FITS file is read as one even when
    // free_form is set.
    const bool fits = looks_like_fits(s.curve);
    if (fits) {
        long dropped = 0;
        if (!read_fits_curve(s.curve, s.flux, c, dropped, note, message)) {
            err << "eclipta-minima: " << printable(message) << "\n";
            return false;
        }
        if (!note.empty())
            err << "eclipta-minima: " << printable(note) << "\n";
        if (dropped > 0)
            err << "eclipta-minima: " << name << ": " << dropped
                << " rows left out (non-zero QUALITY, or no time or flux)\n";
    } else if (s.free_form) {
        if (!timing::read_free_form_curve(s.curve, c, message)) {
            err << "eclipta-minima: " << printable(message) << "\n";
            return false;
        }
    } else {
        std::ifstream in(s.curve, std::ios::binary);
        if (!in) {
            err << "eclipta-minima: cannot read " << name << "\n";
            return false;
        }
        read_text(s, in, c, err);
    }
    // A FITS curve keeps the scale that its reader found; the --scale setting serves text curves
    // only.
    if (!fits)
        c.scale = s.scale.empty() ? "as_given" : s.scale;
    // a FITS table too may come out of time order
    const bool errors = !c.e.empty();
    // Whether the curve has errors is noted before this call, as the message depends on the curve
    // as it was read.
    if (const int dropped = timing::tidy(c); dropped > 0)
        err << "eclipta-minima: " << points(std::size_t(dropped)) << " without a finite time and "
            << (errors ? "brightness, or with an error not above 0," : "brightness")
            << " left out\n";
    const timing::Screened screened = timing::screen(c);
    if (screened.far > 0)
        err << "eclipta-minima: " << name << ": " << points(std::size_t(screened.far))
            << " more than 10 mag from the curve's median left out (no eclipse is that deep)\n";
    if (screened.repeated > 0)
        err << "eclipta-minima: " << name << ": " << points(std::size_t(screened.repeated))
            << " repeating an earlier one left out\n";
    if (screened.merged > 0)
        err << "eclipta-minima: " << name << ": " << points(std::size_t(screened.merged))
            << " at the time of an earlier one merged with it into their mean\n";
    return true;
}

// False, with why, where the elements put more minima inside the curve than can be looked
// at, or the curve lies too many periods from M0 for its epochs to be counted.
bool elements_fit(const timing::Curve &c, const timing::Elements &e, std::string &why) {
    // Both ends of the curve in cycles from M0. With M0 = 2450000, P = 0.5 and times from 2459000
    // to 2459010 they are 18000 and 18020.
    const double first = (c.t.front() - e.M0) / e.P, last = (c.t.back() - e.M0) / e.P;
    // The negated form also refuses NaN and the infinities that a zero period gives, which a plain
    // "greater than" would let through in the case of NaN.
    if (!(std::fabs(first) <= FARTHEST_EPOCH && std::fabs(last) <= FARTHEST_EPOCH)) {
        why = "M0 lies more than 10^9 periods from the curve";
        return false;
    }
    // Two minima a cycle, primary and secondary: the 20 cycles above make 40. A period of 0.00001
    // day over the same 10 days would make 2000000 and is refused.
    if (!(2 * (last - first) <= MOST_HALF_CYCLES)) {
        why = "the period is too short for the curve: more than 10^6 minima inside its span";
        return false;
    }
    return true;
}

std::string epoch_text(double E) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", E);
    return buf;
}

} // namespace

// Nothing is written to out before minima are in hand, so a return with EXIT_NONE leaves no
// half-written table behind.
int run(const Settings &s, std::ostream &out, std::ostream &err) {
    const std::string name = printable(s.curve);
    timing::Curve c;
    if (!read_curve(s, c, err))
        return EXIT_NONE;
    // This also makes sure that elements_fit has a first and a last time to read.
    if (c.t.size() < 7) {
        err << "eclipta-minima: " << name << ": " << points(c.t.size())
            << ", too few for a minimum\n";
        return EXIT_NONE;
    }
    timing::FindOptions o;
    o.window = s.window;
    o.fit.resamples = s.resamples;
    std::vector<timing::Minimum> minima;
    if (!s.ephemeris.empty()) {
        Ephemeris star;
        std::string why;
        if (!read_ephemeris_file(s.ephemeris, star, why)) {
            err << "eclipta-minima: " << printable(why) << "\n";
            return EXIT_NONE;
        }
        const timing::Elements e{star.M0, star.P};
        if (!elements_fit(c, e, why)) {
            err << "eclipta-minima: " << printable(s.ephemeris) << ": " << why << "\n";
            return EXIT_NONE;
        }
        std::vector<timing::Missed> missed;
        minima = timing::predicted_minima(c, e, o, missed);
        // A predicted minimum that could not be timed is told and the others go on; the run fails
        // only when none at all is left.
        for (const timing::Missed &m : missed) {
            char at[32];
            std::snprintf(at, sizeof at, "%.4f", m.time);
            err << "eclipta-minima: " << (m.type == 's' ? "secondary" : "primary")
                << " minimum of E = " << epoch_text(m.epoch) << " predicted at " << at << ": "
                << m.why << "\n";
        }
    } else {
        minima = timing::find_minima(c, o);
    }
    if (minima.empty()) {
        err << "eclipta-minima: " << name << ": no minimum found\n";
        return EXIT_NONE;
    }
    // The default of -1 selects the table, since 0 is itself a layout.
    if (s.layout >= 0) {
        if (!timing::write_layout(out, minima, s.layout, c.scale)) {
            err << "eclipta-minima: layout 3 needs the epochs: give --ephemeris\n";
            return EXIT_USAGE;
        }
    } else {
        timing::write_table(out, minima, c.scale, s.csv);
    }
    return EXIT_OK;
}

} // namespace minima
