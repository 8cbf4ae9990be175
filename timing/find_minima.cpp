#include "find.h"
#include "minima.h"
#include "spread.h"
#include <algorithm>
#include <cmath>
#include <random>

namespace timing {

namespace {

// A dip whose fit lowers the residual sum of a constant level by less than this many
// residual variances is weak: its half-depth points, and so its window, move with the noise
constexpr double WEAK_DIP = 400;

// The window of a dip settled from the data: the fit's half depth, 1.8 times over, centred
// on the fitted time. False when no fit holds.
bool settle(const Curve &c, const Dip &d, const FitOptions &quick, double &guess, double &w) {
    guess = d.guess;
    w = d.w;
    for (int round = 0; round < 4; ++round) {
        const SymmetricFit f = fit_symmetric(c, guess, w, quick);
        if (!f.ok)
            return round > 0;
        // the model's half-depth point, from the minimum outwards
        double depth = f.model(f.T) - d.level, half = d.level + depth / 2;
        if (!(depth > 0))
            return true;
        double next = w;
        if (f.model(f.T + w) > half && f.model(f.T - w) > half) {
            next = 1.5 * w; // the window ends above half depth: too narrow
        } else {
            double a = 0, b = w;
            for (int k = 0; k < 40; ++k) {
                double x = (a + b) / 2;
                ((f.model(f.T + x) + f.model(f.T - x)) / 2 > half ? a : b) = x;
            }
            next = 1.8 * (a + b) / 2;
        }
        guess = f.T;
        if (std::fabs(next - w) < 0.05 * w)
            return true;
        w = std::clamp(next, 0.5 * w, 2 * w);
    }
    return true;
}

// The spread of the times when the whole procedure, the window's settling included, runs
// again on the model plus the fit's residuals drawn with replacement; 0 when too few hold.
double settled_spread(const Curve &c, const Dip &d, const SymmetricFit &f, const FitOptions &quick,
                      int resamples) {
    const std::size_t n = f.last - f.first;
    const int np = f.K + 2;
    if (int(n) <= np + 2)
        return 0;
    std::vector<double> model(n), z(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = f.first + i;
        model[i] = f.model(c.t[j]);
        z[i] = (c.m[j] - model[i]) / (c.e.empty() ? 1.0 : c.e[j]);
    }
    const double widen = f.noise_share * std::sqrt(double(n) / double(int(n) - np));
    std::mt19937_64 rng(0x77696e646f77ULL ^ std::uint64_t(n));
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    Curve boot = c;
    Spread times;
    for (int b = 0; b < resamples; ++b) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = f.first + i;
            boot.m[j] = model[i] + widen * z[pick(rng)] * (c.e.empty() ? 1.0 : c.e[j]);
        }
        double guess = 0, w = 0;
        if (!settle(boot, d, quick, guess, w))
            continue;
        const SymmetricFit g = fit_symmetric(boot, guess, w, quick);
        if (g.ok)
            times.add(g.T - f.T);
    }
    return times.count < std::max(2, resamples / 2) ? 0 : times.sd();
}

// A window about T of half-width w that holds one branch alone where the data go on beyond
// it on the other side (a gap across the minimum, so that the half-depth points came from
// one branch): widened to hold three points of that side, and timed there if it then covers
// both branches and reaches no more than 2.5 times as far.
bool widen_partial(const Curve &c, double T, double w, double noise, const FitOptions &fit,
                   Minimum &out) {
    const auto at = std::size_t(std::lower_bound(c.t.begin(), c.t.end(), T) - c.t.begin());
    if (at < 3 || c.t.size() - at < 3)
        return false;
    const double reach = std::max(T - c.t[at - 3], c.t[at + 2] - T);
    if (!(reach > w) || reach > 2.5 * w)
        return false;
    Minimum wider;
    if (!time_minimum(c, T, 1.1 * reach, noise, fit, wider) || (wider.flags & flag_partial))
        return false;
    out = wider;
    return true;
}

} // namespace

bool time_dip(const Curve &c, const Dip &d, double noise, const FindOptions &o, Minimum &out) {
    if (o.window > 0)
        return time_minimum(c, d.guess, o.window, noise, o.fit, out);
    // the window's rounds need the fit alone, without the bootstrap and the flags
    FitOptions quick = o.fit;
    quick.resamples = 0;
    quick.fit_only = true;
    double guess = d.guess, w = d.w;
    if (!settle(c, d, quick, guess, w)) {
        guess = d.guess;
        w = d.w;
    }
    // a window holding one branch alone is widened across the gap, whether its fit was
    // flagged partial or ran off the branch it held
    if (!time_minimum(c, guess, w, noise, o.fit, out)) {
        if (!widen_partial(c, guess, w, noise, o.fit, out))
            return false;
    } else if (out.flags & flag_partial) {
        widen_partial(c, out.time, out.w, noise, o.fit, out);
    }
    // a weak dip: the bootstrap at a fixed window cannot see the window settle on the noise,
    // so the resamples settle their own windows; the larger spread counts
    const SymmetricFit &f = out.fit;
    if (o.fit.resamples > 1 && f.n() > f.K + 2) {
        const double level = fixed_centre_rss(c, f.first, f.last, f.T, f.w, 0, 0);
        const double unit = f.rss / (f.n() - f.K - 2);
        if (unit > 0 && (level - f.rss) / unit < WEAK_DIP) {
            const double widen = f.dof > 2 ? std::sqrt(f.dof / (f.dof - 2)) : 1;
            const double spread = widen * settled_spread(c, d, f, quick, o.fit.resamples);
            if (spread > out.error) {
                out.error = spread;
                out.fit.error = spread;
            }
        }
    }
    return true;
}

std::vector<Minimum> find_minima(const Curve &c, const FindOptions &o) {
    const double noise = point_noise(c);
    std::vector<Dip> dips = find_dips(c, noise);
    std::vector<Minimum> found;
    std::vector<double> depths;
    double deepest = 0;
    for (const Dip &d : dips) {
        Minimum m;
        if (!time_dip(c, d, noise, o, m))
            continue;
        found.push_back(m);
        depths.push_back(d.depth);
        deepest = std::max(deepest, d.depth);
    }
    // a dip less than 0.9 as deep as the deepest is a secondary, the others primaries
    for (std::size_t i = 0; i < found.size(); ++i)
        found[i].type = depths[i] < 0.9 * deepest ? 's' : 'p';
    return found;
}

std::vector<Minimum> predicted_minima(const Curve &c, const Elements &e, const FindOptions &o,
                                      std::vector<Missed> &missed) {
    std::vector<Minimum> timed;
    if (c.t.empty() || !(e.P > 0))
        return timed;
    const double noise = point_noise(c);
    const double reach = 0.15 * e.P;
    // every half cycle whose region meets the data
    double first = std::ceil(2 * (c.t.front() - reach - e.M0) / e.P) / 2;
    double last = std::floor(2 * (c.t.back() + reach - e.M0) / e.P) / 2;
    for (double E = first; E <= last; E += 0.5) {
        const double tp = e.M0 + e.P * E;
        const char type = E == std::floor(E) ? 'p' : 's';
        auto lo = std::lower_bound(c.t.begin(), c.t.end(), tp - reach);
        auto hi = std::upper_bound(c.t.begin(), c.t.end(), tp + reach);
        auto at = std::lower_bound(lo, hi, tp);
        if (at == lo || at == hi) {
            // no data on one side of the prediction: listed only when some data are near
            if (hi - lo > 0)
                missed.push_back({tp, E, type, "not covered by the data on both sides"});
            else if (tp >= c.t.front() && tp <= c.t.back())
                missed.push_back({tp, E, type, "not covered by the data"});
            continue;
        }
        Curve part;
        part.scale = c.scale;
        std::size_t a = std::size_t(lo - c.t.begin()), b = std::size_t(hi - c.t.begin());
        part.t.assign(c.t.begin() + std::ptrdiff_t(a), c.t.begin() + std::ptrdiff_t(b));
        part.m.assign(c.m.begin() + std::ptrdiff_t(a), c.m.begin() + std::ptrdiff_t(b));
        if (!c.e.empty())
            part.e.assign(c.e.begin() + std::ptrdiff_t(a), c.e.begin() + std::ptrdiff_t(b));
        std::vector<Dip> dips = find_dips(part, noise);
        const Dip *near = nullptr;
        for (const Dip &d : dips)
            if (!near || std::fabs(d.guess - tp) < std::fabs(near->guess - tp))
                near = &d;
        Minimum m;
        if (!near) {
            missed.push_back({tp, E, type, "no dip found"});
            continue;
        }
        // the fit sees the whole curve, so that the levels beyond the window are judged
        if (!time_dip(c, *near, noise, o, m)) {
            missed.push_back({tp, E, type, "no minimum could be fitted"});
            continue;
        }
        m.type = type;
        m.epoch = E;
        timed.push_back(m);
    }
    return timed;
}

} // namespace timing
