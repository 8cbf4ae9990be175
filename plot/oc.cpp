/*
 * Groups the logged visits by star and turns each group into two CSV tables and one analysis.
 * write_oc drives the chain: visits_by_star drops empty and repeated visits, the table functions
 * format the rest, and log_minima and analyse_star carry the same group on to the diagram. The
 * groups hold pointers into the Log, which must therefore outlive them and keep its visits in
 * place.
 */
#include "oc.h"
#include "numbers.h"
#include "oc_analysis.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace plot {

LineFit fit_line(const std::vector<LoggedMinimum> &minima) {
    LineFit f;
    f.n = int(minima.size());
    // With fewer than two minima formed stays false; callers test it before using the numbers.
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
    // Equal epochs leave the slope undefined, equal O-C would make r 0/0. Written as a negation,
    // the test also turns away NaN sums.
    if (!(Sxx > 0) || !(Syy > 0))
        return f;
    f.formed = true;
    // Epochs 0, 10, 20 with O-C 0, 0.01, 0.05 have means 10 and 0.02, Sxx 200 and Sxy 0.5: dP is
    // 0.0025 and dM0 is 0.02 - 0.025 = -0.005.
    f.dP = Sxy / Sxx;
    f.dM0 = ybar - f.dP * Ebar;
    f.r = Sxy / std::sqrt(Sxx * Syy);
    if (f.n > 2) {
        double rss = 0;
        for (const LoggedMinimum &m : minima) {
            double res = m.oc - (f.dM0 + f.dP * m.E);
            rss += res * res;
        }
        // Two fitted parameters leave n - 2 degrees of freedom, so two minima would give 0/0 here.
        double s = std::sqrt(rss / (f.n - 2));
        f.has_errors = true;
        f.dP_error = s / std::sqrt(Sxx);
        // dM0 is the line at E = 0: its error grows with the distance of the mean epoch from zero.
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
    // Maps a name to its place in stars, which keeps the stars in the order of the log and not of
    // the map.
    std::map<std::string, std::size_t> index;
    std::map<std::string, std::vector<std::pair<int, std::vector<double>>>> seen;
    for (const Visit &v : log.visits) {
        if (v.minima.empty())
            continue;
        std::vector<double> times;
        for (const LoggedMinimum &m : v.minima)
            times.push_back(m.Mobs);
        // Sorted, so that the same minima logged in another order still match.
        std::sort(times.begin(), times.end());
        auto &earlier = seen[v.star.name];
        // Only a full list of exactly equal times is a repeat; a visit sharing some of its minima
        // stays, and write_oc notes the shared ones.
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
        // A star is entered only with a visit to keep, so its visits are never empty;
        // first_ephemeris relies on that.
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
            // Without a second O-C both fields stay empty, but their commas must remain to hold
            // the columns.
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

ocfit::Elements first_ephemeris(const StarVisits &s, const std::string &scale) {
    const LoggedStar &first = s.visits.front()->star;
    return {"the first ephemeris of " + s.name + " in the log", scale, first.M0, first.P, first.q};
}

void write_oc(const Log &log, const Output &o, const OcOptions &opt, const ocfit::Elements *given,
              Written &w, std::vector<std::string> &notes, std::ostream *report) {
    std::map<std::string, int> used;
    for (const StarVisits &s : visits_by_star(log, notes)) {
        std::string stem = file_stem(s.name);
        // Different names can give one stem: the first keeps it, the second gets "-2", the third
        // "-3".
        int k = ++used[stem];
        if (k > 1)
            stem += "-" + std::to_string(k);
        w.file(out_path(o, stem, "oc-fit", "csv"), oc_fit_table(s));
        w.file(out_path(o, stem, "oc", "csv"), oc_table(s));
        ocfit::Elements e;
        if (given) {
            e = *given;
        } else {
            e = first_ephemeris(s, opt.scale);
        }
        ocfit::Minima m = log_minima(s);
        if (m.repeated)
            notes.push_back(s.name + ": " + std::to_string(m.repeated) +
                            " minima held by more than one visit are drawn and fitted once");
        analyse_star(s.name, m, e, opt, o, stem, w, report);
    }
}

} // namespace plot
