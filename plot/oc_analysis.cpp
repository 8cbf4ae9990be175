/*
 * Fits the minima of one star and produces its report, tables, gnuplot data and script.
 * analyse_star runs the chain: reduction, fits, optional sampling, report and tables, then
 * points_file, curve_file and oc_diagram. log_minima supplies the minima of a log and numbers
 * their sources; that number selects mark and colour in both the data and the key. The column
 * order of the two data files is repeated in the script's "using" clauses, so they must change
 * together.
 */
#include "oc_analysis.h"
#include "numbers.h"
#include "ocfit/reduce.h"
#include "ocfit/report.h"
#include "ocfit/sampling.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace plot {

ocfit::Minima log_minima(const StarVisits &s) {
    ocfit::Minima m;
    int keyboard = -1;
    for (const Visit *v : s.visits) {
        int source;
        if (v->from_file) {
            source = int(m.sources.size());
            m.sources.push_back("visit " + std::to_string(v->number) +
                                (v->complete ? "" : " (incomplete)"));
        } else {
            // The first keyboard visit makes the shared source, and later ones reuse its index;
            // each file visit gets its own.
            if (keyboard < 0) {
                keyboard = int(m.sources.size());
                m.sources.push_back("keyboard");
            }
            source = keyboard;
        }
        for (const LoggedMinimum &x : v->minima) {
            ocfit::Minimum y;
            y.time = x.Mobs;
            // the log keeps no type: a half epoch is a secondary
            y.type = kind_of(x) == MinimumKind::secondary ? 2 : 1;
            // Must be set before the minimum is added: it ties the minimum to its entry in
            // m.sources.
            y.source = source;
            y.line = x.line;
            ocfit::add_minimum(m, y);
        }
    }
    // a key entry without marks says why
    std::vector<int> count(m.sources.size());
    for (const ocfit::Minimum &x : m.minima)
        ++count[std::size_t(x.source)];
    // An empty source is labelled, not removed: the minima refer to sources by index, and removal
    // would shift the later ones.
    for (std::size_t i = 0; i < count.size(); ++i)
        if (count[i] == 0)
            m.sources[i] += " (its minima in an earlier visit)";
    return m;
}

namespace {

// Twelve hues apart from each other, then the same hues with the next marks.
constexpr unsigned HUES[] = {0x1f4e9c, 0xc0392b, 0x1e8449, 0x8e44ad, 0xd35400, 0x117a8b,
                             0x7f6000, 0xe91e63, 0x2e2e2e, 0x5dade2, 0x27ae60, 0xa04000};
constexpr int MARKS[] = {7, 5, 9, 11, 13, 15, 6, 4, 8, 10, 12, 14};
constexpr int KEY_ENTRIES = 14; // beyond these the key says how many more

// Sources 0 to 11 differ by hue alone; source 13 takes the second hue and the second mark. The
// pairs repeat from source 144 on.
unsigned hue(int source) {
    return HUES[source % 12];
}
int mark(int source) {
    return MARKS[(source / 12) % 12];
}

std::string rgb(unsigned c) {
    char b[16];
    std::snprintf(b, sizeof b, "#%06x", c);
    return b;
}

// The three terms add up to the model; a term the model lacks is 0.
struct Parts {
    double linear, quadratic, lite;
};
// The quadratic term is drawn about the middle epoch Em of the minima, Q (E - Em)^2, the
// rest of the parabola going with the line: its curvature shows, not its tangent far away.
Parts parts(const ocfit::Fit &f, double middle_epoch, double E, double tcalc) {
    using namespace ocfit;
    double q = has_quadratic(f.model) ? f.p[Q] : 0.0, d = E - middle_epoch;
    Parts p{f.p[M0] + f.p[P] * E + q * (E * E - d * d), q * d * d, 0.0};
    if (has_lite(f.model))
        p.lite = lite_term(tcalc, f.p[A], f.p[P3], f.p[ECC], f.p[OMEGA], f.p[T3]);
    return p;
}

// One block per source, outliers in a block of their own after them: E, O-C, error,
// residual, O-C less all but the quadratic term, less all but the light-time term,
// mark, colour.
std::string points_file(const ocfit::Minima &m, const ocfit::Analysis &a, const ocfit::Fit &f) {
    // One slot more than there are sources: the last collects the points the analysis did not use.
    std::vector<std::vector<std::size_t>> by(m.sources.size() + 1);
    for (std::size_t j = 0; j < a.data.points.size(); ++j)
        by[a.data.used[j] ? std::size_t(a.data.points[j].source) : m.sources.size()].push_back(j);
    std::string t = "# E oc_days error_days residual_days quadratic_days lite_days mark colour\n";
    char line[256];
    for (std::size_t s = 0; s < by.size(); ++s) {
        t += "# " + gnuplot::comment(s < m.sources.size() ? m.sources[s] : "outliers") + "\n";
        for (std::size_t j : by[s]) {
            const ocfit::Point &x = a.data.points[j];
            // Without a fit the parts are 0, so the residual columns repeat the O-C.
            Parts p = f.ok ? parts(f, a.data.Eref, x.E, x.tcalc) : Parts{0, 0, 0};
            double model = p.linear + p.quadratic + p.lite;
            bool out = s == m.sources.size();
            // The colour is written as a decimal integer, as "lc rgb variable" reads it. Mark 2
            // and the grey of the outliers must match their key entry in oc_diagram.
            std::snprintf(line, sizeof line, "%.1f %.8f %.8f %.8f %.8f %.8f %d %u\n", x.E, x.oc,
                          x.error, x.oc - model, x.oc - p.linear - p.lite,
                          x.oc - p.linear - p.quadratic, out ? 2 : mark(x.source),
                          out ? 0x999999u : hue(x.source));
            t += line;
        }
        // Two blank lines end a data block in gnuplot.
        t += "\n\n";
    }
    return t;
}

// The model over the epochs, fine enough for the shortest wave: E, model, quadratic
// term, light-time term.
std::string curve_file(const ocfit::Analysis &a, const ocfit::Fit &f, const ocfit::Elements &e) {
    double lo = INFINITY, hi = -INFINITY;
    for (const ocfit::Point &x : a.data.points)
        lo = std::min(lo, x.E), hi = std::max(hi, x.E);
    // Epochs 0 to 1000 are drawn from -30 to 1030; the floor of 1 keeps some width when all minima
    // share one epoch.
    double pad = 0.03 * std::max(1.0, hi - lo);
    lo -= pad, hi += pad;
    int n = 2000;
    // About 80 steps per P3: a span of 100 such periods gets 8000. Below 25 periods the floor of
    // 2000 holds, above 250 the ceiling of 20000, which bounds the file size.
    if (f.ok && ocfit::has_lite(f.model) && f.p[ocfit::P3] > 0)
        n = int(std::clamp(80 * (hi - lo) * e.P / f.p[ocfit::P3], 2000.0, 20000.0));
    std::string t = "# E model_days quadratic_days lite_days\n";
    char line[160];
    for (int i = 0; i <= n; ++i) {
        double E = lo + (hi - lo) * i / n;
        Parts p = parts(f, a.data.Eref, E, e.M0 + e.P * E);
        std::snprintf(line, sizeof line, "%.3f %.8f %.8f %.8f\n", E,
                      p.linear + p.quadratic + p.lite, p.quadratic, p.lite);
        t += line;
    }
    return t;
}

// A value and its error for the box: tiny ones in powers of ten, to keep the box narrow.
std::string box_number(const ocfit::Quantity &q) {
    // Zero is kept out because it has no logarithm. For 3.2e-7 with error 4e-8, x is -7, so 3.2
    // and 0.4 go to the rounding and 10^-7 follows the bracket; value and error must share the one
    // scale.
    if (q.value != 0 && std::fabs(q.value) < 1e-4) {
        int x = int(std::floor(std::log10(std::fabs(q.value))));
        double s = std::pow(10.0, x);
        return "(" + ocfit::rounded(q.value / s, q.error / s) + " \xC2\xB1 " +
               ocfit::rounded_error(q.value / s, q.error / s) +
               ")\xC2\xB7"
               "10^" +
               std::to_string(x);
    }
    return ocfit::rounded(q.value, q.error) + " \xC2\xB1 " + ocfit::rounded_error(q.value, q.error);
}

std::vector<std::string> fit_box(const ocfit::Report &r) {
    const ocfit::Fit &f = ocfit::chosen(r);
    if (!f.ok)
        return {"model " + std::string(ocfit::model_name(f.model)) + ": not fitted"};
    std::vector<std::string> t = {"model " + std::string(ocfit::model_name(f.model))};
    std::vector<ocfit::Quantity> q = ocfit::quantities(f, r.elements, r.mass);
    // Takes the first f.k entries, so quantities must return at least that many.
    for (int i = 0; i < f.k; ++i)
        t.push_back(q[std::size_t(i)].name + " = " + box_number(q[std::size_t(i)]) + " " +
                    q[std::size_t(i)].unit);
    t.push_back("\xCF\x87\xC2\xB2/dof = " + ocfit::plain(f.chi2r, 3) +
                ", N = " + std::to_string(f.n));
    if (!r.analysis->data.weighted)
        t.push_back("equal weights");
    return t;
}

// The span of the minima in years, and a round step for the calendar axis.
double a_span(const ocfit::Report &r) {
    return r.analysis->data.span / 365.25;
}
// The smallest step that cuts the span into at most 8 parts: 30 years give 30, 15, then 6, so the
// step is 5. Spans beyond 800 years get 200.
std::string year_step(double years) {
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0})
        if (years / step <= 8)
            return fixed(step, 0);
    return "200";
}

} // namespace

// Builds the script as one string, in the order gnuplot will run it. Settings persist from panel
// to panel inside multiplot, so each panel changes or unsets what the one before it left.
std::string oc_diagram(const std::string &star, const ocfit::Report &r, const Output &o,
                       const std::string &points, const std::string &curve,
                       const std::string &picture) {
    const ocfit::Fit &f = ocfit::chosen(r);
    const ocfit::Elements &e = r.elements;
    const ocfit::Minima &m = *r.minima;
    std::vector<std::string> panels;
    if (f.ok && ocfit::has_quadratic(f.model))
        panels.push_back("quadratic");
    if (f.ok && ocfit::has_lite(f.model))
        panels.push_back("lite");
    // The script's name is derived from the picture's by replacing the extension, so both must
    // come from the same stem and kind.
    std::string g = "# O-C diagram of " + gnuplot::comment(star) + ", drawn by eclipta-plot from " +
                    points + " and " + curve + ".\n# Restyle freely and run: gnuplot " +
                    base_name(picture.substr(0, picture.rfind('.'))) + ".gp\n";
    g += gp_terminal(o, picture);
    g += "pts = " + gnuplot::file_literal(points) + "\ncurve = " + gnuplot::file_literal(curve) +
         "\n";
    g += "M0 = " + fixed(e.M0, 6) + "\nP = " + fixed(e.P, 10) + "\n";
    // The two functions must stay inverses of each other, as the linked year axis uses both. JD
    // 2451545.0 is the epoch 2000.0: a minimum at 2455197.5 lies 3652.5 days later, at year
    // 2010.0.
    g += "year(E) = 2000.0 + (M0 + P*E - 2451545.0)/365.25\nepoch(y) = ((y - 2000.0)*365.25 + "
         "2451545.0 - M0)/P\n";
    // Fixed left and right margins line the epochs up in all panels and leave the right side for
    // the key and the fit box. The x labels stay off until the lowest panel.
    g += "set multiplot\nset lmargin at screen 0.11\nset rmargin at screen 0.70\nset grid\n"
         "set style textbox opaque border lc rgb '#999999'\nset xzeroaxis lt 0\nset format x ''\n"
         "set ytics font ',8'\nset offsets 0, 0, graph 0.06, graph 0.06\n";
    // the panels from the top: O-C with the model, its terms, the residuals
    int count = int(panels.size()) + 2;
    double top = 0.86, bottom = 0.09;
    // With both terms there are 4 panels, so 0.77 / 5.5 = 0.14 per unit and 0.35 for the first;
    // with none, 2 panels and 0.22 per unit.
    double unit = (top - bottom) / (count + 1.5); // the first panel is 2.5 units high
    double y = top;
    // Each call moves y down by the height it was given, so it must be called once per panel, from
    // the top down.
    auto frame = [&](double height) {
        // a small gap keeps the tics of neighbouring panels apart
        std::string s = "set tmargin at screen " + fixed(y, 4) + "\nset bmargin at screen " +
                        fixed(y - height + 0.012, 4) + "\n";
        y -= height;
        return s;
    };
    std::vector<std::string> title = {
        star + ": O-C against Min = " + fixed(e.M0, 5) + " + " + fixed(e.P, 8) + " E" +
            (e.q != 0 ? " + " + ocfit::plain(e.q, 4) + " E\xC2\xB2" : "") + " (" + e.name + ")",
        "time scale " + (e.scale.empty() ? std::string("as given") : e.scale)};
    g += "set label 2 " + gnuplot::literal_lines(title) +
         " at screen 0.5, screen 0.975 center noenhanced\n";
    g += frame(2.5 * unit);
    // Only the top panel carries the calendar axis; its tics and label are unset after the plot.
    g += "set x2tics " + year_step(a_span(r)) +
         " format '%.0f'\nset link x2 via year(x) inverse epoch(x)\n"
         "set x2label 'year' offset 0,-0.5\nset ylabel 'O-C [d]'\n";
    g += "set label 1 " + gnuplot::literal_lines(fit_box(r)) +
         " at screen 0.715, screen 0.40 left front boxed noenhanced font ',8'\n";
    g += "set key outside right top Left reverse width -2 samplen 1 maxcols 1 font ',8'\n";
    // one key entry per source, the data read once for all of them
    std::string plot = "plot ";
    // With 20 sources the key lists 14 and then "and 6 more".
    int shown = std::min(int(m.sources.size()), KEY_ENTRIES);
    for (int s = 0; s < shown; ++s)
        plot += "keyentry with points pt " + std::to_string(mark(s)) + " lc rgb '" + rgb(hue(s)) +
                "' title " + gnuplot::literal(m.sources[std::size_t(s)]) + " noenhanced, \\\n     ";
    if (int(m.sources.size()) > shown)
        plot += "keyentry with points pt -1 title " +
                gnuplot::literal("and " + std::to_string(m.sources.size() - std::size_t(shown)) +
                                 " more (see the table)") +
                ", \\\n     ";
    if (r.analysis->outliers)
        plot += "keyentry with points pt 2 lc rgb '#999999' title 'outliers, left out', \\\n     ";
    // In gnuplot 1/0 is an undefined value, so a point without a positive error gets no bar; the
    // second pass still draws its mark, over the bars.
    std::string bars = "pts using 1:2:($3 > 0 ? $3 : 1/0):8 with yerrorbars lc rgb variable pt -1 "
                       "notitle, \\\n     "
                       "pts using 1:2:7:8 with points pt variable ps 0.8 lc rgb variable notitle";
    // The curve is drawn only for a model that was fitted, though its data file is written in
    // either case.
    g += plot + bars +
         (f.ok ? ", \\\n     curve using 1:2 with lines lw 2 lc rgb '#000000' title 'model'" : "") +
         "\n";
    // Labels, year tics and key would otherwise be repeated on every panel below.
    g += "unset label 2\nunset label 1\nunset x2tics\nunset x2label\nset key inside right "
         "top\nunset "
         "key\n";
    for (const std::string &p : panels) {
        bool q = p == "quadratic";
        g += frame(unit);
        g += std::string("set ylabel ") + (q ? "'Q (E-Em)\xC2\xB2 [d]'" : "'LiTE [d]'") + "\n";
        // Columns 5 and 6 of the points go with columns 3 and 4 of the curve: quadratic term and
        // light-time term.
        g +=
            std::string("plot pts using 1:") + (q ? "5" : "6") +
            ":($3 > 0 ? $3 : 1/0):8 with yerrorbars lc rgb variable pt -1 notitle, \\\n     pts "
            "using 1:" +
            (q ? "5" : "6") +
            ":7:8 with points pt variable ps 0.6 lc rgb variable notitle, \\\n     curve using 1:" +
            (q ? "3" : "4") + " with lines lw 2 lc rgb '#000000' notitle\n";
    }
    g += frame(unit);
    // The lowest panel brings the epoch labels back for the whole stack.
    g += "set format x '%g'\nset xlabel 'epoch E [cycles]'\nset ylabel 'O-C - model [d]'\n";
    g += "plot pts using 1:4:($3 > 0 ? $3 : 1/0):8 with yerrorbars lc rgb variable pt -1 notitle, "
         "\\\n"
         "     pts using 1:4:7:8 with points pt variable ps 0.6 lc rgb variable notitle\n";
    g += "unset multiplot\n";
    return g;
}

void analyse_star(const std::string &star, const ocfit::Minima &m, const ocfit::Elements &e,
                  const OcOptions &opt, const Output &o, const std::string &stem, Written &w,
                  std::ostream *report) {
    ocfit::Settings s = opt.settings;
    // without a light-time model asked for, the polynomials only: fast on any number
    ocfit::Analysis a =
        ocfit::analyse(ocfit::reduce(m, e), s, opt.model && ocfit::has_lite(*opt.model));
    ocfit::Report r;
    r.star = star;
    r.elements = e;
    // The report holds pointers to the minima and the analysis, so both must live as long as r is
    // used; here that is until the function returns.
    r.minima = &m;
    r.analysis = &a;
    r.model = opt.model.value_or(ocfit::Model::linear);
    r.mass = opt.mass;
    r.clip = s.clip;
    // Needs r.model and r.analysis, so it comes after they are set.
    const ocfit::Fit &f = ocfit::chosen(r);
    // Sampling starts from a fitted model. When both counts are given the bootstrap is run and the
    // other is not.
    if (f.ok && opt.bootstrap > 0)
        r.sampled = ocfit::bootstrap(a.data, f, e, opt.mass, opt.bootstrap, opt.seed);
    else if (f.ok && opt.mcmc > 0)
        r.sampled = ocfit::mcmc(a.data, f, e, opt.mass, opt.mcmc, opt.seed);
    // Made after the sampling, so that r is complete, and only once: the stream and the file get
    // the same text.
    std::string text = ocfit::report_text(r);
    if (report)
        *report << text;
    w.file(out_path(o, stem, "oc-minima", "csv"), ocfit::minima_table(r));
    w.file(out_path(o, stem, "oc-param", "csv"), ocfit::parameter_table(r));
    w.file(out_path(o, stem, "oc-report", "txt"), text);
    std::string points = out_path(o, stem, "oc-points", "dat");
    std::string curve = out_path(o, stem, "oc-curve", "dat");
    w.file(curve, curve_file(a, f, e));
    std::string script = out_path(o, stem, "oc", "gp");
    // The script names its data and picture without directories, so it has to be run in the
    // directory it lies in.
    std::string picture = base_name(out_path(o, stem, "oc", o.format));
    draw(o, points, points_file(m, a, f), script,
         oc_diagram(star, r, o, base_name(points), base_name(curve), picture), picture, w);
}

} // namespace plot
