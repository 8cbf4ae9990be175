#include "sweep.h"
#include "timing/minima.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace synthetic {

Cell run_cell(const Recipe &s, int trials, std::uint64_t seed, int resamples) {
    std::mt19937_64 rng(seed);
    Cell cell;
    cell.trials = trials;
    std::vector<double> errors, kvw, deviations;
    double z2 = 0;
    double sum2 = 0;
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
        ++cell.found;
        double dt = best->time - truth.T;
        sum2 += dt * dt;
        errors.push_back(best->error);
        deviations.push_back(std::fabs(dt));
        z2 += (dt / best->error) * (dt / best->error);
        cell.beyond += std::fabs(dt) > 3 * best->error;
        cell.times.push_back({dt, best->error, best->fit.dof});
        if (std::isfinite(best->kvw_error))
            kvw.push_back(best->kvw_error);
    }
    auto median = [](std::vector<double> v) {
        if (v.empty())
            return 0.0;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    if (cell.found > 0) {
        cell.median_error = median(errors);
        cell.scatter = std::sqrt(sum2 / cell.found);
        cell.median_kvw = median(kvw);
        cell.robust = 1.4826 * median(deviations);
        cell.z_rms = std::sqrt(z2 / cell.found);
    }
    return cell;
}

} // namespace synthetic
