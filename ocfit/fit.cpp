// The data of the fits, the choice among the models, and the outliers.
#include "fit_internal.h"
#include <algorithm>
#include <cmath>

namespace ocfit {

Fit fit_polynomial(const Data &d, Model m);
Fit fit_lite(const Data &d, Model m, const Settings &s);

// Points are moved in and keep their order, and used runs parallel to them. With no points the
// scales stay at their defaults, as there is no smallest or largest to take.
Data prepare(std::vector<Point> points) {
    Data d;
    d.points = std::move(points);
    d.used.assign(d.points.size(), true);
    // A single point without a positive error makes the whole set unweighted.
    d.weighted = !d.points.empty() && std::all_of(d.points.begin(), d.points.end(),
                                                  [](const Point &x) { return x.error > 0; });
    if (d.points.empty())
        return d;
    auto [e0, e1] = std::minmax_element(d.points.begin(), d.points.end(),
                                        [](const Point &a, const Point &b) { return a.E < b.E; });
    d.Eref = std::round((e0->E + e1->E) / 2);
    // At least 1, so that points all at one epoch do not lead to a division by zero. Epochs 100 to
    // 300 give Eref 200 and Escale 100, and so run from -1 to 1.
    d.Escale = std::max(1.0, (e1->E - e0->E) / 2);
    auto [t0, t1] =
        std::minmax_element(d.points.begin(), d.points.end(),
                            [](const Point &a, const Point &b) { return a.tcalc < b.tcalc; });
    d.Tref = std::round((t0->tcalc + t1->tcalc) / 2);
    d.span = t1->tcalc - t0->tcalc;
    return d;
}

double chi_square(const Data &d, Model m, const Vector &p) {
    double s = 0;
    // Outliers stay in points and are skipped by their flag, so indices hold throughout.
    for (std::size_t j = 0; j < d.points.size(); ++j)
        if (d.used[j]) {
            const Point &x = d.points[j];
            double r = (x.oc - model_oc(p, m, x.E, x.tcalc)) * detail::weight(d, x);
            s += r * r;
        }
    return s;
}

Fit fit_model(const Data &d, Model m, const Settings &s) {
    return has_lite(m) ? fit_lite(d, m, s) : fit_polynomial(d, m);
}

// Outliers are marked before any model is fitted, so that chi2, AIC and BIC compare the models on
// the same points.
Analysis analyse(std::vector<Point> points, const Settings &s, bool lite) {
    Analysis a;
    a.data = prepare(std::move(points));
    if (s.clip > 0)
        a.outliers = detail::leave_out_outliers(a.data, s, lite);
    for (Model m : ALL_MODELS) {
        if (has_lite(m) && !lite) {
            Fit f;
            f.model = m;
            f.why =
                "fitted only when a light-time model is asked for (--model lite or lite+quadratic)";
            a.fits.push_back(f);
        } else {
            a.fits.push_back(fit_model(a.data, m, s));
        }
    }
    // the two light-time models search apart and can settle in different orbits: each is
    // refined from the other's orbit too and keeps the lower chi2 (the parabola's term
    // starts at zero, or is dropped)
    if (lite) {
        // Indexing by model works because the loop above adds one entry for each model, fitted or
        // not.
        Fit &one = a.fits[std::size_t(Model::lite)],
            &two = a.fits[std::size_t(Model::lite_quadratic)];
        // Both refinements are made before either fit is replaced, so each starts from the other's
        // own search.
        Fit one_from_two = two.ok ? refine(a.data, Model::lite, two.p) : Fit{};
        Fit two_from_one = one.ok ? refine(a.data, Model::lite_quadratic, one.p) : Fit{};
        for (auto [f, g] : {std::pair{&one, &one_from_two}, std::pair{&two, &two_from_one}})
            if (g->ok && (!f->ok || g->chi2 < f->chi2)) {
                g->starts = f->starts + 1;
                *f = *g;
            }
    }
    // A tie keeps the earlier model, and if no fit is ok both preferences stay linear.
    double best_aic = INFINITY, best_bic = INFINITY;
    for (const Fit &f : a.fits) {
        if (!f.ok)
            continue;
        if (f.aic < best_aic)
            best_aic = f.aic, a.preferred_aic = f.model;
        if (f.bic < best_bic)
            best_bic = f.bic, a.preferred_bic = f.model;
    }
    return a;
}

} // namespace ocfit
