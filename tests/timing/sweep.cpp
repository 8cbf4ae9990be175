/*
 * Draws a run of curves from one seed, times each through time_curve and sums the found minima up
 * in a Cell. The first loop counts and collects; the second turns the collected times into scatter
 * and normalised deviations.
 */
#include "sweep.h"
#include "timing/median.h"
#include "timing/minima.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace synthetic {

Cell run_cell(const Recipe &s, int trials, std::uint64_t seed, int resamples) {
    std::mt19937_64 rng(seed);
    Cell cell;
    cell.trials = trials;
    std::vector<double> kvw;
    timing::FindOptions o;
    o.fit.resamples = resamples;
    for (int k = 0; k < trials; ++k) {
        Truth truth;
        std::optional<timing::Minimum> best = time_curve(s, rng, o, truth);
        if (!truth.covered)
            continue;
        ++cell.covered;
        if (!best || std::fabs(best->time - truth.T) > truth.half / 2)
            continue;
        cell.times.push_back({best->time - truth.T, best->error, best->fit.dof});
        // An error that is not finite stays out: a NaN has no place in the order a median needs.
        if (std::isfinite(best->kvw_error))
            kvw.push_back(best->kvw_error);
    }
    cell.found = int(cell.times.size());
    // With nothing found the figures stay zero, as the count is a divisor below.
    if (cell.found == 0)
        return cell;
    std::vector<double> errors, deviations;
    double sum2 = 0, z2 = 0;
    for (const Timed &m : cell.times) {
        errors.push_back(m.error);
        deviations.push_back(std::fabs(m.dt));
        sum2 += m.dt * m.dt;
        z2 += (m.dt / m.error) * (m.dt / m.error);
        cell.beyond += std::fabs(m.dt) > 3 * m.error;
    }
    cell.median_error = timing::upper_median(errors);
    cell.scatter = std::sqrt(sum2 / cell.found);
    cell.median_kvw = kvw.empty() ? 0 : timing::upper_median(kvw);
    // For normal deviations 1.4826 times their median size equals the standard deviation, and a
    // few wild times barely move it.
    cell.robust = 1.4826 * timing::upper_median(deviations);
    cell.z_rms = std::sqrt(z2 / cell.found);
    return cell;
}

} // namespace synthetic
