#include "oc.h"
#include "numbers.h"
#include "oc_analysis.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace plot {

LineFit fit_line(const std::vector<LoggedMinimum> &minima) {
    LineFit f;
    f.n = int(minima.size());
    if (f.n < 2)
        return f;
    // about the means: the same line as the normal equations, without their cancellation
    double Ebar = 0, ybar = 0;
    f.Emin = f.Emax = minima[0].E;
    for (const LoggedMinimum &m : minima) {
        Ebar += m.E;
        ybar += m.oc;
        f.Emin = std::min(f.Emin, m.E);
        f.Emax = std::max(f.Emax, m.E);
    }
    Ebar /= f.n;
    ybar /= f.n;
    double Sxx = 0, Sxy = 0, Syy = 0;
    for (const LoggedMinimum &m : minima) {
        Sxx += (m.E - Ebar) * (m.E - Ebar);
        Sxy += (m.E - Ebar) * (m.oc - ybar);
        Syy += (m.oc - ybar) * (m.oc - ybar);
    }
    if (!(Sxx > 0) || !(Syy > 0))
        return f;
    f.formed = true;
    f.dP = Sxy / Sxx;
    f.dM0 = ybar - f.dP * Ebar;
    f.r = Sxy / std::sqrt(Sxx * Syy);
    if (f.n > 2) {
        double rss = 0;
        for (const LoggedMinimum &m : minima) {
            double res = m.oc - (f.dM0 + f.dP * m.E);
            rss += res * res;
        }
        double s = std::sqrt(rss / (f.n - 2));
        f.has_errors = true;
        f.dP_error = s / std::sqrt(Sxx);
        f.dM0_error = s * std::sqrt(1.0 / f.n + Ebar * Ebar / Sxx);
    }
    return f;
}

std::vector<VisitFit> file_visit_fits(const std::vector<const Visit *> &visits) {
    std::vector<VisitFit> fits;
    for (const Visit *v : visits) {
        if (!v->from_file)
            continue;
        LineFit f = fit_line(v->minima);
        if (f.formed)
            fits.push_back({v, f});
    }
    return fits;
}

std::vector<StarVisits> visits_by_star(const Log &log, std::vector<std::string> &notes) {
    std::vector<StarVisits> stars;
    std::map<std::string, std::size_t> index;
    std::map<std::string, std::vector<std::pair<int, std::vector<double>>>> seen;
    for (const Visit &v : log.visits) {
        if (v.minima.empty())
            continue;
        std::vector<double> times;
        for (const LoggedMinimum &m : v.minima)
            times.push_back(m.Mobs);
        std::sort(times.begin(), times.end());
        auto &earlier = seen[v.star.name];
        auto same = std::find_if(earlier.begin(), earlier.end(),
                                 [&](const auto &e) { return e.second == times; });
        if (same != earlier.end()) {
            notes.push_back("visit " + std::to_string(v.number) + " (line " +
                            std::to_string(v.minima[0].line) + ") repeats the minima of visit " +
                            std::to_string(same->first) + " of " + v.star.name + ": left out");
            continue;
        }
        earlier.push_back({v.number, times});
        auto it = index.find(v.star.name);
        if (it == index.end()) {
            it = index.emplace(v.star.name, stars.size()).first;
            stars.push_back({v.star.name, {}});
        }
        stars[it->second].visits.push_back(&v);
    }
    return stars;
}

std::string oc_table(const StarVisits &s) {
    std::string t = "star,visit,source,E,oc_days,type,Mobs,oc2_days,E2,complete\n";
    for (const Visit *v : s.visits)
        for (const LoggedMinimum &m : v->minima) {
            t += csv_text(s.name) + "," + std::to_string(v->number) + "," +
                 (v->from_file ? "file" : "keyboard") + "," + fixed(m.E, 2) + "," + fixed(m.oc, 8) +
                 "," + kind_name(kind_of(m)) + "," + fixed(m.Mobs, 7) + ",";
            if (m.has_oc2)
                t += fixed(m.oc2, 12) + "," + fixed(m.E2, 2);
            else
                t += ",";
            t += std::string(",") + (v->complete ? "yes" : "no") + "\n";
        }
    return t;
}

std::string oc_fit_table(const StarVisits &s) {
    std::string t =
        "star,visit,n,dP_days,dP_error_days,dM0_days,dM0_error_days,r,accepted,new_M0,new_P,"
        "complete\n";
    for (const auto &[v, f] : file_visit_fits(s.visits)) {
        t += csv_text(s.name) + "," + std::to_string(v->number) + "," + std::to_string(f.n) + "," +
             fixed(f.dP, 12) + "," + (f.has_errors ? fixed(f.dP_error, 12) : "") + "," +
             fixed(f.dM0, 10) + "," + (f.has_errors ? fixed(f.dM0_error, 10) : "") + "," +
             fixed(f.r, 6) + "," + (v->accepted ? "yes" : "no") + "," +
             (v->accepted ? fixed(v->corrected.M0, 5) : "") + "," +
             (v->accepted ? fixed(v->corrected.P, 10) : "") + "," + (v->complete ? "yes" : "no") +
             "\n";
    }
    return t;
}

namespace {

constexpr const char *COLOURS[] = {"#1f4e9c", "#c0392b", "#1e8449", "#8e44ad",
                                   "#d35400", "#117a8b", "#7f8c8d", "#b7950b"};

// A round step for the minutes axis: gnuplot leaves a linked axis with its two ends only.
std::string minute_step(const StarVisits &s) {
    double lo = 0, hi = 0;
    for (const Visit *v : s.visits)
        for (const LoggedMinimum &m : v->minima) {
            lo = std::min({lo, m.oc, m.has_oc2 ? m.oc2 : m.oc});
            hi = std::max({hi, m.oc, m.has_oc2 ? m.oc2 : m.oc});
        }
    double range = (hi - lo) * 1440;
    if (!(range > 0))
        return "1";
    double step = std::pow(10.0, std::floor(std::log10(range / 6)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (range / (f * step) <= 8)
            return short_number(f * step, 3);
    return short_number(10 * step, 3);
}

std::string plus_minus(double x, double e, bool has) {
    return short_number(x, 3) + (has ? " \xC2\xB1 " + short_number(e, 2) : std::string()) + " d";
}

} // namespace

std::string oc_script(const StarVisits &s, const Output &o, const std::string &table,
                      const std::string &picture) {
    std::string g = "# O-C diagram of " + gnuplot::comment(s.name) +
                    ", drawn by eclipta-plot from " + gnuplot::comment(table) +
                    ".\n# Restyle freely and run: gnuplot " +
                    gnuplot::comment(base_name(picture.substr(0, picture.rfind('.')))) + ".gp\n";
    g += gp_terminal(o, picture);
    g += "set datafile separator comma\nset datafile columnheaders\n";
    g += "data = " + gnuplot::file_literal(table) + "\n";
    std::vector<std::string> title = {s.name + ": O-C against epoch"};
    for (const Visit *v : s.visits)
        if (v->accepted)
            title.push_back("nowy *.cat after visit " + std::to_string(v->number) +
                            ": M0 = " + fixed(v->corrected.M0, 5) +
                            ", P = " + fixed(v->corrected.P, 10) + " d");
    g += "set title " + gnuplot::literal_lines(title) + " noenhanced\n";
    g += "set xlabel 'epoch E [cycles]'\nset ylabel 'O-C [d]'\nset y2label 'O-C [min]'\n"
         "set ytics nomirror\nset y2tics " +
         minute_step(s) +
         "\nset link y2 via y*1440 inverse y/1440\n"
         "set grid\nset key below left Left reverse spacing 1.1\n"
         "set xzeroaxis lt 0\nset offsets graph 0.03, graph 0.03, graph 0.08, graph 0.08\n";
    std::vector<std::string> parts;
    int colour = 0;
    bool any_keyboard = false;
    for (const Visit *v : s.visits)
        any_keyboard = any_keyboard || !v->from_file;
    struct Group {
        std::string label, note, cond; // the note goes with the group's first series
        std::vector<const Visit *> visits;
    };
    std::vector<Group> groups;
    // a visit against another ephemeris than the star's first says which
    const LoggedStar &first = s.visits.front()->star;
    for (const Visit *v : s.visits)
        if (v->from_file) {
            std::string note;
            if (v->star.M0 != first.M0 || v->star.P != first.P || v->star.q != first.q)
                note = " (M0 = " + fixed(v->star.M0, 5) + ", P = " + fixed(v->star.P, 10) + ")";
            if (!v->complete)
                note += " (incomplete)";
            groups.push_back({"visit " + std::to_string(v->number),
                              note,
                              "$2==" + std::to_string(v->number),
                              {v}});
        }
    if (any_keyboard) {
        Group k{"keyboard", "", "strcol(3) eq 'keyboard'", {}};
        for (const Visit *v : s.visits)
            if (!v->from_file)
                k.visits.push_back(v);
        groups.push_back(k);
    }
    for (const Group &gr : groups) {
        std::string lc = std::string(" lc rgb '") + COLOURS[colour++ % 8] + "'";
        bool has[3] = {false, false, false};
        bool has_oc2 = false;
        for (const Visit *v : gr.visits)
            for (const LoggedMinimum &m : v->minima) {
                has[int(kind_of(m))] = true;
                has_oc2 = has_oc2 || m.has_oc2;
            }
        // primaries filled, secondaries open, undetermined crossed
        // the log keeps no type: an undetermined minimum, reduced as a primary, has a whole E
        const char *kinds[3] = {"primary", "secondary", "undetermined"};
        const char *shown[3] = {"primary (whole E)", "secondary (half E)", "undetermined"};
        const char *marks[3] = {" pt 7 ps 1.3", " pt 6 ps 1.3", " pt 2 ps 1.5"};
        std::string note = gr.note;
        for (int k = 0; k < 3; ++k)
            if (has[k])
                parts.push_back(
                    "data using 4:((" + gr.cond + ") && strcol(6) eq '" + kinds[k] +
                    "' ? $5 : NaN) with points" + marks[k] + lc + " title " +
                    gnuplot::literal(gr.label + std::exchange(note, "") + " " + shown[k]) +
                    " noenhanced");
        if (has_oc2)
            parts.push_back("data using 9:((" + gr.cond + ") ? $8 : NaN) with points pt 12 ps 1.3" +
                            lc + " title " + gnuplot::literal(gr.label + " O-C2 (with q)") +
                            " noenhanced");
        for (const auto &[v, f] : file_visit_fits(gr.visits)) {
            std::string fn = "fit" + std::to_string(v->number);
            g += fn + "(x) = " + fixed(f.dM0, 12) + " + " + fixed(f.dP, 14) + " * x\n";
            std::string label = gr.label +
                                " fit: dP = " + plus_minus(f.dP, f.dP_error, f.has_errors) +
                                ", dM0 = " + plus_minus(f.dM0, f.dM0_error, f.has_errors) +
                                ", r = " + fixed(f.r, 3) + ", n = " + std::to_string(f.n);
            double span = std::max(1.0, f.Emax - f.Emin);
            parts.push_back("[" + fixed(f.Emin - 0.03 * span, 2) + ":" +
                            fixed(f.Emax + 0.03 * span, 2) + "] " + fn +
                            "(x) with lines lw 1.5 dt 2" + lc + " title " +
                            gnuplot::literal(label) + " noenhanced");
        }
    }
    // a plot command that starts with a sampling range says so with "sample"
    if (!parts.empty() && parts[0].rfind("[", 0) == 0)
        parts[0] = "sample " + parts[0];
    g += "plot ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        g += (i ? ", \\\n     " : "") + parts[i];
    g += "\n";
    return g;
}

void write_oc(const Log &log, const Output &o, const OcOptions &opt, const ocfit::Elements *given,
              Written &w, std::vector<std::string> &notes, std::ostream *report) {
    std::map<std::string, int> used;
    for (const StarVisits &s : visits_by_star(log, notes)) {
        std::string stem = file_stem(s.name);
        int k = ++used[stem];
        if (k > 1)
            stem += "-" + std::to_string(k);
        w.file(out_path(o, stem, "oc-fit", "csv"), oc_fit_table(s));
        w.file(out_path(o, stem, "oc", "csv"), oc_table(s));
        ocfit::Elements e;
        if (given) {
            e = *given;
        } else {
            const LoggedStar &first = s.visits.front()->star;
            e = {"the first ephemeris of " + s.name + " in the log", opt.scale, first.M0, first.P,
                 first.q};
        }
        ocfit::Minima m = log_minima(s);
        if (m.repeated)
            notes.push_back(s.name + ": " + std::to_string(m.repeated) +
                            " minima held by more than one visit are drawn and fitted once");
        analyse_star(s.name, m, e, opt, o, stem, w, report);
    }
}

} // namespace plot
