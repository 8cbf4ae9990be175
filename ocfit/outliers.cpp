// The minima left out as outliers. Each candidate model is fitted, leaves out the points
// beyond the clip and is fitted again until the points it uses settle; the settled fit
// that scores best over all the points, each point's share capped at the clip squared
// and each parameter charged as BIC does, gives the points that every model then uses; a
// light-time orbit must score better than the parabola on the points both keep too.
// Without the cap a light-time orbit could win by running through an outlier on a sharp
// periastron and would keep that outlier in the fits of the line and the parabola.
#include "fit_internal.h"
#include <algorithm>
#include <cmath>

namespace ocfit::detail {

namespace {

// Uses exactly the points within clip sigma (with equal weights, clip times the scatter)
// of the fit, so that a point left out by an early fit comes back; true when that changed.
bool within(Data &d, const Fit &f, double clip) {
    double scale = d.weighted ? 1 : std::sqrt(f.chi2r);
    bool changed = false;
    for (std::size_t j = 0; j < d.points.size(); ++j) {
        const Point &x = d.points[j];
        double r = std::fabs(x.oc - model_oc(f.p, f.model, x.E, x.tcalc)) * weight(d, x);
        bool keep = r <= clip * scale;
        changed = changed || keep != d.used[j];
        d.used[j] = keep;
    }
    return changed;
}

struct Settled {
    Fit fit;
    std::vector<bool> used;
};

// The fit of m from the points in d.used, and again until the points it keeps settle.
// An orbit searched for among the points another orbit kept can be deeper and take back
// some that the first left out: searched once more, and settled again where it is.
Settled settle(Data d, Model m, const Settings &s) {
    Fit f = fit_model(d, m, s);
    for (int search = 0; f.ok; ++search) {
        for (int round = 0; round < 8 && f.ok && within(d, f, s.clip); ++round)
            f = has_lite(m) ? refine(d, m, f.p) : fit_model(d, m, s);
        if (!has_lite(m) || search == 1 || !f.ok)
            break;
        Fit again = fit_model(d, m, s);
        if (!again.ok || !(again.chi2 < f.chi2 * (1 - 1e-9)))
            break;
        f = again;
    }
    return {f, d.used};
}

// Over the points of the mask: the squared residuals in units of sigma (with equal
// weights, of the given scatter), each capped at the clip squared, plus k ln n.
double score(const Data &d, const Fit &f, const std::vector<bool> &mask, double clip,
             double scatter) {
    double sum = 0;
    int n = 0;
    for (std::size_t j = 0; j < d.points.size(); ++j)
        if (mask[j]) {
            const Point &x = d.points[j];
            double r = (x.oc - model_oc(f.p, f.model, x.E, x.tcalc)) * weight(d, x) / scatter;
            sum += std::min(r * r, clip * clip);
            ++n;
        }
    return sum + f.k * std::log(double(std::max(n, 1)));
}

} // namespace

int leave_out_outliers(Data &d, const Settings &s, bool lite) {
    std::vector<Settled> found;
    Settled poly = settle(d, Model::quadratic, s);
    if (!poly.fit.ok)
        poly = settle(d, Model::linear, s);
    if (poly.fit.ok)
        found.push_back(poly);
    if (lite) {
        // the orbit searched for among all the points, and among those the parabola keeps
        // (where the outliers cannot draw the search to them)
        found.push_back(settle(d, Model::lite_quadratic, s));
        if (poly.fit.ok) {
            Data clean = d;
            clean.used = poly.used;
            found.push_back(settle(clean, Model::lite_quadratic, s));
        }
    }
    // with equal weights, one scatter for all candidates: the polynomial's
    auto scatter = [&](const Settled &c) {
        return d.weighted ? 1 : std::sqrt((poly.fit.ok ? poly : c).fit.chi2r);
    };
    std::vector<bool> all(d.points.size(), true);
    const Settled *best = nullptr;
    double lowest = INFINITY;
    for (const Settled &c : found) {
        if (!c.fit.ok)
            continue;
        double sc = score(d, c.fit, all, s.clip, scatter(c));
        // an orbit must also do better on the minima both keep: there an outlier that
        // it runs through cannot count for it
        if (has_lite(c.fit.model) && poly.fit.ok) {
            std::vector<bool> both(d.points.size());
            for (std::size_t j = 0; j < both.size(); ++j)
                both[j] = c.used[j] && poly.used[j];
            if (!(score(d, c.fit, both, s.clip, scatter(c)) <
                  score(d, poly.fit, both, s.clip, scatter(poly))))
                continue;
        }
        if (std::isfinite(sc) && sc < lowest)
            lowest = sc, best = &c;
    }
    if (!best)
        return 0;
    d.used = best->used;
    return int(std::count(d.used.begin(), d.used.end(), false));
}

} // namespace ocfit::detail
