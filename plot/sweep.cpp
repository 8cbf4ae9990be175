/*
 * Makes dips with a known centre, times them with the KWEE routines and compares the reported
 * errors with the real deviations. Each trial resets the curve, fills it point by point through
 * kwee_keep and solves it; sums over the solved trials become the rms values of the row.
 */
#include "sweep.h"
#include "kvw.h"
#include <cmath>
#include <random>

namespace plot {

SweepRow sweep_level(double noise, int points, int trials, std::uint64_t seed) {
    constexpr double DEPTH = 0.8, WIDTH = 0.015, HALF = 0.07, GUESS = 0.0015;
    // Kept between calls and shared by them, so calls must not overlap; NTOT is reset for each
    // trial.
    static KweeCurve curve;
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> gauss(0.0, 1.0);
    SweepRow row;
    row.noise = noise;
    row.trials = trials;
    double sum_dt2 = 0, sum_kvw2 = 0, sum_rev2 = 0;
    for (int t = 0; t < trials; ++t) {
        const double truth = 2460000.3 + 0.4 * unit(rng);
        const double T0 = truth + GUESS * (2 * unit(rng) - 1);
        double Tb = 0;
        float x0 = 0;
        kwee_base(T0, Tb, x0);
        curve.NTOT = 0;
        // the points as a file would give them, inside the window about T0: one at a
        // random time in each of `points` equal parts of the window
        const double step = 2 * HALF / points;
        std::int32_t status = kwee_going;
        for (int k = 0; k < points; ++k) {
            // With 150 points a part is 0.14 / 150 = 0.00093 d wide, and the times come out in
            // ascending order.
            double time = T0 - HALF + (k + unit(rng)) * step;
            double u = (time - truth) / WIDTH;
            float mag = float(10.0 + DEPTH * std::exp(-0.5 * u * u) + noise * gauss(rng));
            kwee_keep(time, mag, Tb, x0, float(HALF), curve, status);
        }
        KvwResult r = kvw_solve(curve, Tb, x0, 0, T0, float(HALF), kwee_going);
        // An unsolved trial counts in trials but in none of the sums.
        if (r.status != kwee_found)
            continue;
        ++row.found;
        double dt = r.tmin - truth;
        sum_dt2 += dt * dt;
        sum_kvw2 += double(r.err) * double(r.err);
        sum_rev2 += r.revised * r.revised;
        // An error of 0 gives an infinite ratio, which counts as a jump and becomes the worst.
        double ratio = r.revised > 0 ? std::fabs(dt) / r.revised : INFINITY;
        row.worst = std::fmax(row.worst, ratio);
        if (ratio > 5)
            ++row.jumps;
    }
    // With nothing found the rms values stay 0, avoiding a division by zero.
    if (row.found > 0) {
        row.scatter = std::sqrt(sum_dt2 / row.found);
        row.kvw_rms = std::sqrt(sum_kvw2 / row.found);
        row.revised_rms = std::sqrt(sum_rev2 / row.found);
    }
    return row;
}

} // namespace plot
