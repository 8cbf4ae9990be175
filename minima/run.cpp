#include "run.h"
#include "fits_curve.h"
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

bool read_curve(const Settings &s, timing::Curve &c, std::ostream &err) {
    std::string message;
    if (std::filesystem::is_directory(s.curve)) {
        err << "eclipta-minima: " << s.curve << " is a directory\n";
        return false;
    }
    if (looks_like_fits(s.curve)) {
        long dropped = 0;
        if (!read_fits_curve(s.curve, s.flux, c, dropped, message)) {
            err << "eclipta-minima: " << message << "\n";
            return false;
        }
        if (dropped > 0)
            err << "eclipta-minima: " << s.curve << ": " << dropped
                << " rows left out (non-zero QUALITY, or no time or flux)\n";
        return true;
    }
    if (s.free_form) {
        if (!read_free_form_curve(s.curve, c, message)) {
            err << "eclipta-minima: " << message << "\n";
            return false;
        }
    } else {
        std::ifstream in(s.curve, std::ios::binary);
        if (!in) {
            err << "eclipta-minima: cannot read " << s.curve << "\n";
            return false;
        }
        std::vector<timing::LineNote> headers, damaged;
        c = timing::read_text_curve(in, headers, damaged);
        if (!headers.empty())
            err << "eclipta-minima: " << s.curve << ": " << headers.size()
                << (headers.size() == 1 ? " header line" : " header lines") << " passed over (line "
                << headers.front().line
                << (headers.size() > 1 ? " to " + std::to_string(headers.back().line) : "")
                << ")\n";
        for (const timing::LineNote &d : damaged)
            err << "eclipta-minima: " << s.curve << ":" << d.line << ": " << d.what
                << ", passed over\n";
    }
    c.scale = s.scale.empty() ? "as_given" : s.scale;
    int dropped = timing::tidy(c);
    if (dropped > 0)
        err << "eclipta-minima: " << dropped
            << " points without a finite time and brightness left out\n";
    return true;
}

std::string epoch_text(double E) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", E);
    return buf;
}

} // namespace

int run(const Settings &s, std::ostream &out, std::ostream &err) {
    timing::Curve c;
    if (!read_curve(s, c, err))
        return EXIT_NONE;
    if (c.t.size() < 7) {
        err << "eclipta-minima: " << s.curve << ": " << c.t.size()
            << " points, too few for a minimum\n";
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
            err << "eclipta-minima: " << why << "\n";
            return EXIT_NONE;
        }
        const timing::Elements e{star.M0, star.P};
        std::vector<timing::Missed> missed;
        minima = timing::predicted_minima(c, e, o, missed);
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
        err << "eclipta-minima: " << s.curve << ": no minimum found\n";
        return EXIT_NONE;
    }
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
