/*
 * Makes light curves with one dip at a known time and runs the minimum finder on them. make_curve
 * draws the geometry, the uneven times and the noise from the caller's generator and fills in the
 * Truth; time_curve passes the curve to the finder and keeps the minimum nearest that truth.
 * Limb-darkened dips come from a table of hidden light integrated once. Curves drawn in turn share
 * one generator, so each depends on those before it.
 */
#include "synthetic.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace synthetic {

namespace {

constexpr double RATIO = 0.6; // radius of the eclipsing body over that of the star
constexpr double LIMB = 0.6;  // linear limb darkening
constexpr int TABLE = 400;

// The fraction of the star's light hidden by a dark disc of radius RATIO at distance z
// (in star radii), by integration over the disc in polar coordinates about its centre.
double hidden(double z) {
    const int nr = 200, nphi = 200;
    const double pi = std::acos(-1.0);
    double sum = 0;
    for (int i = 0; i < nr; ++i) {
        double r = (i + 0.5) * RATIO / nr;
        for (int j = 0; j < nphi; ++j) {
            double phi = (j + 0.5) * 2 * pi / nphi;
            double rho2 = z * z + r * r + 2 * z * r * std::cos(phi);
            if (rho2 < 1)
                sum += (1 - LIMB * (1 - std::sqrt(1 - rho2))) * r;
        }
    }
    // The factor r in the sum and these two steps make up the area of a polar cell; the divisor
    // below is the light of the whole star, pi (1 - LIMB / 3).
    sum *= (RATIO / nr) * (2 * pi / nphi);
    return sum / (pi * (1 - LIMB / 3));
}

// Filled at the first call, from z = 0 to outer contact at 1 + RATIO = 1.6 in steps of 0.004.
const std::vector<double> &hidden_table() {
    static std::vector<double> table = [] {
        std::vector<double> t(TABLE + 1);
        for (int k = 0; k <= TABLE; ++k)
            t[std::size_t(k)] = hidden((1 + RATIO) * k / TABLE);
        return t;
    }();
    return table;
}

double hidden_at(double z) {
    const std::vector<double> &t = hidden_table();
    double x = z / (1 + RATIO) * TABLE;
    // Past outer contact nothing is hidden, and the return keeps k + 1 inside the table. Below it
    // the value is linear between entries: z = 0.801 gives x = 200.25, three quarters of entry 200
    // and one of 201.
    if (x >= TABLE)
        return 0;
    int k = int(x);
    double f = x - k;
    return t[std::size_t(k)] * (1 - f) + t[std::size_t(k + 1)] * f;
}

} // namespace

timing::Curve make_curve(const Recipe &s, std::mt19937_64 &rng, Truth &truth) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> gauss(0.0, 1.0);
    truth.T = 2460000.3 + 0.4 * unit(rng);
    const bool gaussian = s.shape == Shape::gaussian;
    // Width, duration and impact are all drawn whatever the shape, so both shapes use the
    // generator alike here.
    const double sigma = 0.008 + 0.02 * unit(rng);   // Gaussian width
    const double duration = 0.06 + 0.14 * unit(rng); // first to last contact
    const double impact = 0.5 * unit(rng);           // star radii
    truth.half = gaussian ? 2 * sigma : duration / 2;
    // the data reach 1.5 to 3 half durations before and after the minimum
    const double start = truth.T - truth.half * (1.5 + 1.5 * unit(rng));
    const double end = truth.T + truth.half * (1.5 + 1.5 * unit(rng));
    const double span = end - start;

    // uneven cadence: spacings scattered by 30 %, 3 % of the points lost
    std::vector<double> times;
    std::vector<double> steps(std::size_t(s.points));
    double total = 0;
    for (double &d : steps)
        total += d = std::exp(0.3 * gauss(rng));
    double t = start;
    for (double d : steps) {
        // Dividing by the total makes the steps fill the span exactly; a lost point still advances
        // t, and a kept one sits in the middle of its step.
        t += d / total * span;
        if (unit(rng) >= 0.03)
            times.push_back(t - 0.5 * d / total * span);
    }
    for (int g = 0; g < s.gaps; ++g) {
        // A gap takes 5 to 15 % of the span and may overlap another or run past an end.
        double width = span * (0.05 + 0.1 * unit(rng)), mid = start + span * unit(rng);
        std::erase_if(times, [&](double x) { return std::fabs(x - mid) < width / 2; });
    }

    const double hidden_max = hidden_at(impact);
    // Half the chord across the 1.6 radii of contact, covered in half the duration: for impact 0.5
    // that is 1.52 star radii.
    const double speed = std::sqrt((1 + RATIO) * (1 + RATIO) - impact * impact) / (duration / 2);
    // For a depth of 1.0 mag this is 0.602. Since shape is 1 at the minimum, the flux there is
    // 0.398, one magnitude fainter.
    const double lost = 1 - std::pow(10.0, -0.4 * s.depth); // fraction of the light at the deepest
    timing::Curve c;
    int left = 0, right = 0;
    for (double x : times) {
        double dt = x - truth.T;
        double shape;
        if (gaussian) {
            double u = dt / (dt > 0 ? sigma * s.egress : sigma);
            shape = std::exp(-0.5 * u * u);
        } else {
            double v = dt * speed / (dt > 0 ? s.egress : 1.0);
            shape = hidden_at(std::hypot(impact, v)) / hidden_max;
        }
        double flux = 1 - lost * shape;
        double a = std::fabs(dt) / truth.half;
        double noise = a < 1 ? s.noise * s.noisier : s.noise;
        c.t.push_back(x);
        c.m.push_back(10 - 2.5 * std::log10(flux) + s.trend * dt + noise * gauss(rng));
        // Only the outer half of each branch counts towards coverage, so points near the centre
        // cannot make up for a missing side.
        if (a > 0.5 && a < 1)
            (dt < 0 ? left : right) += 1;
    }
    truth.covered = left >= 2 && right >= 2;
    c.scale = "as given";
    return c;
}

// An empty result means either an uncovered curve or no minimum found; truth.covered tells them
// apart. The nearest minimum may still lie far off, so the caller judges the distance.
std::optional<timing::Minimum> time_curve(const Recipe &s, std::mt19937_64 &rng,
                                          const timing::FindOptions &o, Truth &truth) {
    timing::Curve c = make_curve(s, rng, truth);
    if (!truth.covered)
        return std::nullopt;
    const timing::Minimum *best = nullptr;
    std::vector<timing::Minimum> found = timing::find_minima(c, o);
    for (const timing::Minimum &m : found)
        if (!best || std::fabs(m.time - truth.T) < std::fabs(best->time - truth.T))
            best = &m;
    if (!best)
        return std::nullopt;
    return *best;
}

std::vector<Flagged> covered_flags(const Recipe &s, int trials, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    timing::FindOptions o;
    // Only the finding and the flags are kept, so no resamples are asked for.
    o.fit.resamples = 0;
    std::vector<Flagged> out;
    for (int k = 0; k < trials; ++k) {
        Truth truth;
        std::optional<timing::Minimum> best = time_curve(s, rng, o, truth);
        if (truth.covered)
            out.push_back({bool(best), best ? best->flags : 0u});
    }
    return out;
}

Recipe recipe(Shape shape, double depth, double noise, int points) {
    Recipe s;
    s.shape = shape;
    s.depth = depth;
    s.noise = noise;
    s.points = points;
    return s;
}

} // namespace synthetic
