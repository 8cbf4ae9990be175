/*
 * Renders a finished analysis as a text report and two comma-separated tables, without changing
 * it. All three take the fit to show from chosen(), and the numbers go through small formatters
 * that derive the decimals from an error or from a count of significant digits. The parameter rows
 * come from quantities(); when samples are present, their percentiles replace the covariance
 * errors row by row, so both lists must run in the same order. A fit that failed still gives
 * output: its reason in the report, a bare header in the parameter table and empty model columns
 * in the minima table.
 */
#include "report.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ocfit {

namespace {

// A value that is not finite becomes an empty string, which the tables show as an empty field.
std::string fixed(double x, int decimals) {
    if (!std::isfinite(x))
        return "";
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, x);
    std::string s = b;
    // A small negative value can round to nothing but zeros: -0.001 with two decimals prints as
    // -0.00, and loses its sign here.
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-')
        s.erase(0, 1);
    return s;
}

// Quotes a field only when it holds a comma, a quote or a line break. Quotes inside are doubled,
// and line breaks become blanks so that a record stays on one line.
std::string csv(const std::string &s) {
    if (s.find_first_of(",\"\n\r") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s)
        q += c == '"'                 ? std::string("\"\"")
             : c == '\n' || c == '\r' ? std::string(" ")
                                      : std::string(1, c);
    return q + "\"";
}

const char *type_name(int t) {
    return t == 1 ? "p" : t == 2 ? "s" : "0";
}

// decimals of a value worth showing beside an error of two significant digits
int decimals_for(double value, double error) {
    // Without a positive error the value stands in, at a millionth of its size; a zero value then
    // gets seven decimals.
    double ref = error > 0 ? error : std::fabs(value) > 0 ? std::fabs(value) * 1e-6 : 1e-6;
    // a value or error beyond any double's digits (infinite, not a number) shows none
    double d = 1 - std::floor(std::log10(ref));
    // An error of 0.0123 has the logarithm -1.9, floored to -2, so d is 3 and it prints as 0.012;
    // an error of 250 gives -1 and so no decimals. The range is tested before the cast because
    // converting an infinite or NaN double to int is undefined.
    return d >= 0 && d <= 18 ? int(d) : d > 18 ? 18 : 0;
}

} // namespace

// Takes its decimals from the same call as rounded_error, so that the two line up: 1.23456 with
// error 0.0123 gives 1.235 and 0.012.
std::string rounded(double value, double error) {
    return fixed(value, decimals_for(value, error));
}
std::string rounded_error(double value, double error) {
    return fixed(error, decimals_for(value, error));
}

std::string plain(double x, int sig) {
    if (!std::isfinite(x))
        return "";
    // Zero has to leave before the logarithm below, which would be infinite.
    if (x == 0)
        return "0";
    // With sig 2, 0.00012345 has the floored logarithm -4, so d is 5 and the result 0.00012. A
    // number with more whole digits than sig keeps them all, since d does not go below 0.
    int d = sig - 1 - int(std::floor(std::log10(std::fabs(x))));
    return fixed(x, std::clamp(d, 0, 26));
}

// Falls back to the first fit when the wanted model was not fitted, so fits must not be empty. The
// reference points into the analysis and is valid only as long as that is.
const Fit &chosen(const Report &r) {
    for (const Fit &f : r.analysis->fits)
        if (f.model == r.model)
            return f;
    return r.analysis->fits.front();
}

// The analysis and the minima are reached through pointers that must be set. The chosen model's
// block comes first, then the comparison of all fits, which is printed even when the chosen one
// failed.
std::string report_text(const Report &r) {
    const Analysis &a = *r.analysis;
    const Fit &f = chosen(r);
    std::string t;
    const Elements &e = r.elements;
    t += r.star + ": " + std::to_string(a.data.points.size()) + " minima from " +
         std::to_string(r.minima->sources.size()) +
         (r.minima->sources.size() == 1 ? " source" : " sources") +
         ", all reduced against one ephemeris\n";
    t += "ephemeris: Min = " + fixed(e.M0, 6) + " + " + fixed(e.P, 10) + " E" +
         (e.q != 0 ? " + " + plain(e.q, 6) + " E^2" : "") + " (" + e.name + ")\n";
    t += "time scale: " +
         (e.scale.empty() ? std::string("as given (that of M0 and of the minima)") : e.scale) +
         "\n";
    if (r.minima->repeated)
        t += std::to_string(r.minima->repeated) +
             " minima held by more than one source counted once\n";
    if (a.data.weighted)
        t += "weights: 1/error^2 of every minimum\n";
    else
        t += "equal weights: " + std::to_string(with_errors(*r.minima)) + " of " +
             std::to_string(r.minima->minima.size()) +
             " minima carry an error; the errors below are scaled by the reduced chi2\n";
    if (a.outliers)
        t += std::to_string(a.outliers) + " outliers (more than " + plain(r.clip, 2) +
             (a.data.weighted ? " sigma" : " times the scatter") + " from the fit) left out\n";
    t += "\nmodel " + std::string(model_name(f.model));
    if (f.model == a.preferred_bic)
        t += " (preferred by BIC)";
    t += "\n";
    if (!f.ok) {
        t += "  not fitted: " + f.why + "\n";
    } else {
        std::vector<Quantity> q = quantities(f, e, r.mass);
        const Sampled *s = r.sampled ? &*r.sampled : nullptr;
        for (std::size_t i = 0; i < q.size(); ++i) {
            // The first k quantities are the fitted parameters, so the heading goes in just before
            // row k.
            if (i == std::size_t(f.k))
                t += "  derived:\n";
            // Half the 16-84% range equals one sigma for a normal distribution, which makes it
            // comparable with the covariance error it replaces.
            double err = s ? (s->rows[i].p84 - s->rows[i].p16) / 2 : q[i].error;
            // One number of decimals serves the value, its error and the percentiles of the row.
            int d = decimals_for(q[i].value, err);
            char line[256];
            std::snprintf(line, sizeof line, "  %-8s = %s +- %s %s", q[i].name.c_str(),
                          fixed(q[i].value, d).c_str(), fixed(err, d).c_str(), q[i].unit.c_str());
            t += line;
            if (s) {
                const Percentiles &p = s->rows[i];
                t += "   [2.5%, 16%, 50%, 84%, 97.5%: " + fixed(p.p2_5, d) + ", " +
                     fixed(p.p16, d) + ", " + fixed(p.p50, d) + ", " + fixed(p.p84, d) + ", " +
                     fixed(p.p97_5, d) + "]";
            }
            if (q[i].name == "M12")
                t += r.mass.stated ? "  (stated)" : "  (assumed; state it with --mass)";
            t += "\n";
        }
        if (s)
            t += "  errors: half the 16-84% range of " + std::to_string(s->samples) + " " +
                 s->method + " samples" +
                 (s->method == "mcmc" ? " (acceptance " + fixed(s->acceptance, 2) + ")"
                                      : std::string()) +
                 "\n";
        else
            t += std::string("  errors: from the covariance at the optimum") +
                 (f.scaled ? ", scaled by the reduced chi2" : "") + "\n";
        // The period and the span are in days; 365.25 turns them into years for the message.
        if (f.beyond_span)
            t += "  P3 is longer than the span of the minima (" + fixed(f.p[P3] / 365.25, 1) +
                 " yr > " + fixed(a.data.span / 365.25, 1) +
                 " yr): these minima do not determine the third body's period\n";
        if (f.faint)
            t += "  the wave is below twice its error: these minima do not determine the third "
                 "body's period, e, omega or T3\n";
        t += "  chi2 = " + plain(f.chi2, 6) + ", reduced chi2 = " + plain(f.chi2r, 4) +
             ", N = " + std::to_string(f.n) + ", k = " + std::to_string(f.k) + "\n";
    }
    // With weights chi2 is already in units of the errors; with equal weights the scatter is
    // unknown, so the criteria use N ln(chi2/N) instead.
    t += "\nmodels compared (" +
         std::string(a.data.weighted ? "AIC = chi2 + 2k, BIC = chi2 + k ln N"
                                     : "AIC = N ln(chi2/N) + 2k, BIC = N ln(chi2/N) + k ln N") +
         "):\n";
    t += "  model             k         chi2   reduced        AIC        BIC\n";
    for (const Fit &g : a.fits) {
        char line[256];
        if (g.ok)
            std::snprintf(line, sizeof line, "  %-15s %3d %12s %9s %10s %10s%s\n",
                          model_name(g.model), g.k, plain(g.chi2, 6).c_str(),
                          plain(g.chi2r, 4).c_str(), fixed(g.aic, 2).c_str(),
                          fixed(g.bic, 2).c_str(),
                          g.beyond_span ? "  (P3 beyond the span)"
                          : g.faint     ? "  (no wave above 2 sigma)"
                                        : "");
        else
            std::snprintf(line, sizeof line, "  %-15s not fitted: %s\n", model_name(g.model),
                          g.why.c_str());
        t += line;
    }
    t += "preferred: " + std::string(model_name(a.preferred_aic)) + " by AIC, " +
         model_name(a.preferred_bic) + " by BIC\n";
    return t;
}

std::string parameter_table(const Report &r) {
    const Fit &f = chosen(r);
    std::string t = "parameter,value,error,unit\n";
    if (!f.ok)
        return t;
    std::vector<Quantity> q = quantities(f, r.elements, r.mass);
    for (std::size_t i = 0; i < q.size(); ++i) {
        double err = r.sampled ? (r.sampled->rows[i].p84 - r.sampled->rows[i].p16) / 2 : q[i].error;
        // Eight more decimals than the report shows: an error of 0.0123 gets 3 + 8 = 11.
        int d =
            std::min(decimals_for(q[i].value, err) + 8, 26); // for scripts: ten digits of the error
        t += csv(q[i].name) + "," + fixed(q[i].value, d) + "," + fixed(err, d) + "," +
             csv(q[i].unit) + "\n";
    }
    t += "chi2," + plain(f.chi2, 10) + ",,\n";
    t += "chi2_reduced," + plain(f.chi2r, 10) + ",,\n";
    t += "N," + std::to_string(f.n) + ",,\n";
    t += "k," + std::to_string(f.k) + ",,\n";
    t += "AIC," + fixed(f.aic, 4) + ",,\n";
    t += "BIC," + fixed(f.bic, 4) + ",,\n";
    return t;
}

std::string minima_table(const Report &r) {
    const Analysis &a = *r.analysis;
    const Fit &f = chosen(r);
    std::string t = "source,time,type,E,oc_days,error_days,model_days,residual_days,used\n";
    // The rows cover all the points, outliers included, and data.used must run parallel to them.
    for (std::size_t j = 0; j < a.data.points.size(); ++j) {
        const Point &x = a.data.points[j];
        // NaN for a failed fit makes both the model and the residual come out as empty fields.
        double m = f.ok ? model_oc(f.p, f.model, x.E, x.tcalc) : NAN;
        t += csv(r.minima->sources[std::size_t(x.source)]) + "," + fixed(x.time, 7) + "," +
             type_name(x.type) + "," + fixed(x.E, 1) + "," + fixed(x.oc, 8) + "," +
             (x.error > 0 ? fixed(x.error, 8) : "") + "," + fixed(m, 8) + "," + fixed(x.oc - m, 8) +
             "," + (a.data.used[j] ? "yes" : "outlier") + "\n";
    }
    return t;
}

} // namespace ocfit
