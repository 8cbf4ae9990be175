// The light-time models: a global start from a periodogram of the polynomial's residuals,
// then Eigen's Levenberg-Marquardt from the best few periods and orbit shapes, widened
// to more periods and eccentric orbits when the best leaves a chi2 the errors cannot allow.
//
// The solver works on a form of the orbit without the degeneracy of a circular one and
// without bounds: ln P3, h = atanh(e) (cos omega, sin omega) and the phase
// phi = omega - 2 pi (T3 - Tref)/P3, with which the term is A sin(2 pi (t - Tref)/P3 + phi)
// for e = 0 and smooth in all of them around it.
#include "fit_internal.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unsupported/Eigen/NonLinearOptimization>

namespace ocfit {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;

struct Row {
    double u, w, y, t; // scaled epoch, weight, O-C, calculated time
};

// The internal vector: a, b, [c,] A, ln P3, hc, hs, phi.
struct Layout {
    bool quad;
    int n() const { return quad ? 8 : 7; }
    int A() const { return quad ? 3 : 2; }
};

// The orbit's term at t and its derivatives by A, ln P3, hc, hs and phi.
double orbit_term(const double *o, double t, double Tref, double *d) {
    double A = o[0], P3 = std::exp(o[1]), hc = o[2], hs = o[3], phi = o[4];
    double rho = std::hypot(hc, hs);
    double e = std::tanh(rho);
    double co = rho > 0 ? hc / rho : 1, so = rho > 0 ? hs / rho : 0;
    double omega = std::atan2(so, co);
    double theta = TWO_PI * (t - Tref) / P3;
    double M = theta + phi - omega;
    M -= TWO_PI * std::floor(M / TWO_PI + 0.5);
    double Ea = eccentric_anomaly(M, e);
    double sE = std::sin(Ea), cE = std::cos(Ea), s = std::sqrt(1 - e * e);
    double g = s * sE * co + cE * so;
    if (d) {
        double k = 1 / (1 - e * cE);
        double gE = s * cE * co - sE * so;
        double gM = gE * k;
        double ge = -(e / s) * sE * co + gE * sE * k;
        double gw = -s * sE * so + cE * co - gM;
        double grho = ge * (1 - e * e);
        // by hc and hs through rho and omega; gw / rho has a finite limit at rho = 0
        double r = std::max(rho, 1e-9);
        d[0] = g;
        d[1] = A * gM * (-theta);
        d[2] = A * (co * grho - so * gw / r);
        d[3] = A * (so * grho + co * gw / r);
        d[4] = A * gM;
    }
    return A * g;
}

struct Residuals {
    using Scalar = double;
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

    const std::vector<Row> *rows = nullptr;
    Layout layout{false};
    double Tref = 0;

    int inputs() const { return layout.n(); }
    int values() const { return int(rows->size()); }

    int operator()(const Eigen::VectorXd &x, Eigen::VectorXd &f) const {
        const double *o = x.data() + layout.A();
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const Row &r = (*rows)[i];
            double y = x[0] + x[1] * r.u + (layout.quad ? x[2] * r.u * r.u : 0.0);
            y += orbit_term(o, r.t, Tref, nullptr);
            f[long(i)] = r.w * (r.y - y);
        }
        return 0;
    }

    int df(const Eigen::VectorXd &x, Eigen::MatrixXd &J) const {
        const double *o = x.data() + layout.A();
        int a = layout.A();
        double d[5];
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const Row &r = (*rows)[i];
            long li = long(i);
            orbit_term(o, r.t, Tref, d);
            J(li, 0) = -r.w;
            J(li, 1) = -r.w * r.u;
            if (layout.quad)
                J(li, 2) = -r.w * r.u * r.u;
            for (int k = 0; k < 5; ++k)
                J(li, a + k) = -r.w * d[k];
        }
        return 0;
    }
};

using Solver = Eigen::LevenbergMarquardt<Residuals, double>;

struct Problem {
    const Data *d;
    Layout layout;
    std::vector<Row> rows;
    double P3_floor;
};

Problem make_problem(const Data &d, Model m) {
    Problem pr{&d, Layout{has_quadratic(m)}, {}, 1};
    for (std::size_t j = 0; j < d.points.size(); ++j)
        if (d.used[j]) {
            const Point &x = d.points[j];
            pr.rows.push_back({(x.E - d.Eref) / d.Escale, detail::weight(d, x), x.oc, x.tcalc});
        }
    // a third-body orbit is longer than the binary's: a floor of ten of its cycles at least
    return pr;
}

// The weighted residuals of the problem's rows, a functor for the solver.
Residuals residuals_of(const Problem &pr) {
    Residuals r;
    r.rows = &pr.rows;
    r.layout = pr.layout;
    r.Tref = pr.d->Tref;
    return r;
}

double solve(const Problem &pr, Eigen::VectorXd &x, int evaluations = 400) {
    Residuals r = residuals_of(pr);
    Solver lm(r);
    lm.parameters.xtol = 1e-10;
    lm.parameters.ftol = 1e-12;
    lm.parameters.maxfev = evaluations;
    lm.minimize(x);
    Eigen::VectorXd f(long(pr.rows.size()));
    r(x, f);
    return f.squaredNorm();
}

// The orbit in its named form, and the Jacobian of the map.
void to_parameters(const Problem &pr, const Eigen::VectorXd &x, Fit &fit, Eigen::MatrixXd &G) {
    const Data &d = *pr.d;
    int n = pr.layout.n(), a = pr.layout.A();
    G = Eigen::MatrixXd::Zero(PARAMETERS, n);
    Eigen::Matrix3d J;
    double dM0, dP, q;
    detail::polynomial_to_elements(d, x[0], x[1], pr.layout.quad ? x[2] : 0.0, dM0, dP, q, J);
    fit.p[M0] = dM0;
    fit.p[P] = dP;
    fit.p[Q] = q;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < (pr.layout.quad ? 3 : 2); ++j)
            G(i, j) = J(i, j);
    double A_ = x[a], P3_ = std::exp(x[a + 1]), hc = x[a + 2], hs = x[a + 3], phi = x[a + 4];
    double sign = A_ < 0 ? -1 : 1;
    if (A_ < 0) // the same wave: A -> -A with omega and phi half a turn on
        A_ = -A_, hc = -hc, hs = -hs, phi += std::numbers::pi;
    double rho = std::max(std::hypot(hc, hs), 1e-12);
    double e = std::tanh(rho), de = 1 - e * e;
    double omega = std::atan2(hs, hc);
    double turns = (omega - phi) / TWO_PI;
    turns -= std::floor(turns + 0.5); // the passage nearest the middle of the times
    fit.p[A] = A_;
    fit.p[P3] = P3_;
    fit.p[ECC] = e;
    fit.p[OMEGA] = omega < 0 ? omega + TWO_PI : omega;
    fit.p[T3] = d.Tref + P3_ * turns;
    G(A, a) = sign;
    G(P3, a + 1) = P3_;
    G(ECC, a + 2) = sign * de * hc / rho;
    G(ECC, a + 3) = sign * de * hs / rho;
    G(OMEGA, a + 2) = -sign * hs / (rho * rho);
    G(OMEGA, a + 3) = sign * hc / (rho * rho);
    G(T3, a + 1) = P3_ * turns;
    G(T3, a + 2) = P3_ / TWO_PI * G(OMEGA, a + 2);
    G(T3, a + 3) = P3_ / TWO_PI * G(OMEGA, a + 3);
    G(T3, a + 4) = -P3_ / TWO_PI;
}

// The covariance at the optimum from the Jacobian of the weighted residuals.
bool covariance(const Problem &pr, const Eigen::VectorXd &x, Eigen::MatrixXd &C) {
    Residuals r = residuals_of(pr);
    Eigen::MatrixXd J(long(pr.rows.size()), pr.layout.n());
    r.df(x, J);
    Eigen::MatrixXd N = J.transpose() * J;
    Eigen::LDLT<Eigen::MatrixXd> ldlt(N);
    if (ldlt.info() != Eigen::Success || !(ldlt.vectorD().minCoeff() > 0))
        return false;
    C = ldlt.solve(Eigen::MatrixXd::Identity(N.rows(), N.cols()));
    return C.allFinite();
}

// chi2 of the polynomial with the first two harmonics of the period P3, and the
// amplitude and phase of the first: the periodogram of the light-time term.
struct Trial {
    double P3, chi2, A, phi, e, c0, c1, c2;
};
Trial harmonic_fit(const Problem &pr, double P3) {
    int poly = pr.layout.quad ? 3 : 2, k = poly + 4;
    Eigen::MatrixXd N = Eigen::MatrixXd::Zero(k, k);
    Eigen::VectorXd b = Eigen::VectorXd::Zero(k);
    double yy = 0;
    Eigen::VectorXd row(k);
    for (const Row &r : pr.rows) {
        double th = TWO_PI * (r.t - pr.d->Tref) / P3;
        double s = std::sin(th), c = std::cos(th);
        row[0] = r.w;
        row[1] = r.w * r.u;
        if (poly == 3)
            row[2] = r.w * r.u * r.u;
        row[poly] = r.w * s;
        row[poly + 1] = r.w * c;
        row[poly + 2] = r.w * 2 * s * c;
        row[poly + 3] = r.w * (c * c - s * s);
        N.selfadjointView<Eigen::Lower>().rankUpdate(row);
        b += row * (r.w * r.y);
        yy += r.w * r.y * r.w * r.y;
    }
    Eigen::MatrixXd Nf = N.selfadjointView<Eigen::Lower>();
    Eigen::LDLT<Eigen::MatrixXd> ldlt(Nf);
    Eigen::VectorXd c = ldlt.solve(b);
    Trial t{P3,
            yy - c.dot(b),
            std::hypot(c[poly], c[poly + 1]),
            std::atan2(c[poly + 1], c[poly]),
            0,
            c[0],
            c[1],
            poly == 3 ? c[2] : 0.0};
    // the second harmonic against the first tells the eccentricity roughly
    double h2 = std::hypot(c[poly + 2], c[poly + 3]);
    t.e = t.A > 0 ? std::min(0.8, 2 * h2 / t.A) : 0;
    if (!std::isfinite(t.chi2))
        t.chi2 = INFINITY;
    return t;
}

Eigen::VectorXd start_vector(const Problem &pr, const Trial &t, double e, double omega) {
    Eigen::VectorXd x(pr.layout.n());
    int a = pr.layout.A();
    x[0] = t.c0;
    x[1] = t.c1;
    if (pr.layout.quad)
        x[2] = t.c2;
    x[a] = t.A;
    x[a + 1] = std::log(t.P3);
    x[a + 2] = std::atanh(e) * std::cos(omega);
    x[a + 3] = std::atanh(e) * std::sin(omega);
    x[a + 4] = t.phi;
    return x;
}

Fit finish_lite(const Problem &pr, Model m, const Eigen::VectorXd &x) {
    Fit f;
    f.model = m;
    Eigen::MatrixXd G, C;
    to_parameters(pr, x, f, G);
    if (!covariance(pr, x, C)) {
        f.why = "the light-time orbit is not determined by these minima (singular fit)";
        return f;
    }
    f.cov = G * C * G.transpose();
    f.ok = true;
    f.beyond_span = f.p[P3] > pr.d->span;
    f.faint = !(f.p[A] >= 2 * std::sqrt(f.cov(A, A)));
    detail::finish(*pr.d, f);
    return f;
}

// A start after a short run of the solver, and whether it was run to the end.
struct Candidate {
    Eigen::VectorXd x;
    double chi2;
    bool done = false;
};

// A period above the floor and an orbit short of e = 1. The bound is that close because a
// few minima can leave the deepest orbit of the right period at e near 1, its wave then
// below its error; a lower bound turned the search to a neighbouring period instead.
bool admissible(const Problem &pr, const Eigen::VectorXd &x) {
    int a = pr.layout.A();
    return std::exp(x[a + 1]) > pr.P3_floor && std::tanh(std::hypot(x[a + 2], x[a + 3])) < 0.99999;
}

// Every start a few steps; the admissible ones, lowest chi2 first.
void explore(const Problem &pr, const std::vector<Eigen::VectorXd> &starts,
             std::vector<Candidate> &out) {
    for (Eigen::VectorXd x : starts) {
        double chi2 = solve(pr, x, 40);
        if (std::isfinite(chi2) && admissible(pr, x))
            out.push_back({x, chi2});
    }
    std::sort(out.begin(), out.end(), [](auto &a, auto &b) { return a.chi2 < b.chi2; });
}

// The first few candidates to convergence; the lowest chi2 among them.
double converge(const Problem &pr, std::vector<Candidate> &c, std::size_t few) {
    double best = INFINITY;
    for (std::size_t i = 0; i < std::min(few, c.size()); ++i) {
        Eigen::VectorXd x = c[i].x;
        double chi2 = solve(pr, x);
        if (std::isfinite(chi2) && admissible(pr, x)) {
            c[i] = {x, chi2, true};
            best = std::min(best, chi2);
        }
    }
    return best;
}

// Whether the best converged candidate leaves more chi2 than the errors allow, over the
// points within 5 sigma (the outliers the clip takes out do not count).
bool misfit(const Problem &pr, const std::vector<Candidate> &c) {
    auto best = std::min_element(c.begin(), c.end(), [](auto &a, auto &b) {
        return a.done && (!b.done || a.chi2 < b.chi2);
    });
    if (best == c.end() || !best->done)
        return true;
    Residuals r = residuals_of(pr);
    Eigen::VectorXd f(long(pr.rows.size()));
    r(best->x, f);
    double chi2 = 0;
    long n = 0;
    for (double v : f)
        if (std::fabs(v) <= 5)
            chi2 += v * v, ++n;
    double dof = double(n - pr.layout.n());
    return dof > 0 && chi2 > dof + 4 * std::sqrt(2 * dof);
}

} // namespace

Fit fit_lite(const Data &d, Model m, const Settings &s) {
    Problem pr = make_problem(d, m);
    int k = parameter_count(m);
    Fit none;
    none.model = m;
    if (int(pr.rows.size()) < k + 3) {
        none.why = "needs at least " + std::to_string(k + 3) + " minima";
        return none;
    }
    double lo = s.P3_min, hi = s.P3_max > 0 ? s.P3_max : 2 * d.span;
    pr.P3_floor = std::max(1.0, 0.5 * lo);
    if (!(hi > lo)) {
        none.why = "the minima span too short a time for a third-body orbit";
        return none;
    }
    std::vector<Eigen::VectorXd> starts;
    std::vector<Trial> dips;
    if (s.start.P3 > 0) {
        Trial t = harmonic_fit(pr, s.start.P3);
        double e = s.start.e.value_or(0), om = s.start.omega.value_or(0) * std::numbers::pi / 180;
        if (s.start.A)
            t.A = *s.start.A;
        if (s.start.T3)
            t.phi = om - TWO_PI * (*s.start.T3 - d.Tref) / s.start.P3;
        else if (s.start.omega)
            t.phi = t.phi; // the harmonics' phase stands for the periastron passage
        starts.push_back(start_vector(pr, t, e, om));
    } else {
        // frequencies evenly spaced, five to the resolution of the span
        std::vector<Trial> grid;
        double f_lo = 1 / hi, f_hi = 1 / lo, df = 1 / (5 * d.span);
        for (double f = f_lo; f <= f_hi; f += df)
            grid.push_back(harmonic_fit(pr, 1 / f));
        // the deepest local minima of chi2 over the frequency
        for (std::size_t i = 0; i < grid.size(); ++i) {
            bool left = i == 0 || grid[i].chi2 <= grid[i - 1].chi2;
            bool right = i + 1 == grid.size() || grid[i].chi2 <= grid[i + 1].chi2;
            if (left && right)
                dips.push_back(grid[i]);
        }
        std::sort(dips.begin(), dips.end(),
                  [](const Trial &a, const Trial &b) { return a.chi2 < b.chi2; });
        for (std::size_t i = 0; i < std::min<std::size_t>(3, dips.size()); ++i)
            starts.push_back(start_vector(pr, dips[i], 0, 0));
        if (!dips.empty())
            for (double om : {0.0, 0.5, 1.0, 1.5})
                starts.push_back(
                    start_vector(pr, dips[0], std::max(0.3, dips[0].e), om * std::numbers::pi));
    }
    std::vector<Candidate> found;
    explore(pr, starts, found);
    if (found.empty()) {
        none.why = "no light-time orbit found";
        return none;
    }
    // the best few to the end: a short run does not always rank the basins right
    converge(pr, found, 3);
    // a chi2 the errors cannot allow means a neighbouring minimum: search wider, more
    // periods and a grid of eccentric orbits on each, and keep the lowest
    if (!dips.empty() && (!d.weighted || misfit(pr, found))) {
        std::vector<Eigen::VectorXd> more;
        for (std::size_t i = 0; i < std::min<std::size_t>(5, dips.size()); ++i)
            for (double e : {0.3, 0.6})
                for (int om = 0; om < 6; ++om)
                    more.push_back(start_vector(pr, dips[i], e, om * std::numbers::pi / 3));
        for (std::size_t i = 3; i < std::min<std::size_t>(6, dips.size()); ++i)
            more.push_back(start_vector(pr, dips[i], 0, 0));
        std::vector<Candidate> wider;
        explore(pr, more, wider);
        converge(pr, wider, 4);
        found.insert(found.end(), wider.begin(), wider.end());
        starts.insert(starts.end(), more.begin(), more.end());
    }
    auto lowest = std::min_element(found.begin(), found.end(), [](auto &a, auto &b) {
        return a.done && (!b.done || a.chi2 < b.chi2);
    });
    // a longer period trades against the parabola and a shorter one against the line:
    // the best orbit's neighbours in period, each to the end
    if (lowest->done && s.start.P3 <= 0) {
        std::vector<Eigen::VectorXd> shifted;
        int a = pr.layout.A();
        for (double f : {0.7, 0.85, 1.2, 1.45}) {
            shifted.push_back(lowest->x);
            shifted.back()[a + 1] += std::log(f);
        }
        std::vector<Candidate> near;
        explore(pr, shifted, near);
        converge(pr, near, 1);
        Candidate best = *lowest;
        for (const Candidate &c : near)
            if (c.done && c.chi2 < best.chi2)
                best = c;
        found.push_back(best);
        lowest = found.end() - 1;
        starts.insert(starts.end(), shifted.begin(), shifted.end());
    }
    if (!lowest->done) // none ended inside the bounds: the best as the solver leaves it
        solve(pr, lowest->x);
    Fit f = finish_lite(pr, m, lowest->x);
    // an orbit so eccentric and long that the minima cannot tell its parameters apart gives
    // way to the deepest of the others that they can
    if (!f.ok) {
        std::sort(found.begin(), found.end(),
                  [](auto &a, auto &b) { return a.done && (!b.done || a.chi2 < b.chi2); });
        for (const Candidate &c : found) {
            if (!c.done)
                break;
            Fit g = finish_lite(pr, m, c.x);
            if (g.ok) {
                f = g;
                break;
            }
        }
    }
    f.starts = int(starts.size());
    return f;
}

Fit refine(const Data &d, Model m, const Vector &from) {
    Problem pr = make_problem(d, m);
    pr.P3_floor = 1;
    // back to the solver's form
    Eigen::VectorXd x(pr.layout.n());
    int a = pr.layout.A();
    double s = d.Escale, r = d.Eref;
    // dM0 + dP E + q E^2 with E = r + s u
    x[0] = from[M0] + from[P] * r + from[Q] * r * r;
    x[1] = (from[P] + 2 * from[Q] * r) * s;
    if (pr.layout.quad)
        x[2] = from[Q] * s * s;
    if (has_lite(m)) {
        x[a] = from[A];
        x[a + 1] = std::log(from[P3]);
        x[a + 2] = std::atanh(from[ECC]) * std::cos(from[OMEGA]);
        x[a + 3] = std::atanh(from[ECC]) * std::sin(from[OMEGA]);
        x[a + 4] = from[OMEGA] - TWO_PI * (from[T3] - d.Tref) / from[P3];
    }
    solve(pr, x);
    return finish_lite(pr, m, x);
}

} // namespace ocfit
