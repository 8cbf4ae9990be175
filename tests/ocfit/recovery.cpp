// Recovery of the truth from synthetic O-C sets of every model: how often each true
// parameter lies within 2 and 3 standard errors of the fitted one, and how often the
// preferred model is the true one where its extra term stands out.
//   ocfit_recovery SETS [SEED] [--check [R2 R3 RP]]
// --check exits 1 when a rate falls short: R2% within 2 sigma (default 90), R3% within 3
// sigma (98), RP% of the preferred models (90). A run of a few sets checks lower rates:
// one miss in twelve is already 92%.
#include "ocfit/reduce.h"
#include "synthetic.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace ocfit;

namespace {

double deviation(int j, const Vector &fit, const Vector &truth) {
    double d = fit[j] - truth[j];
    if (j == OMEGA)
        d -= 2 * std::numbers::pi * std::round(d / (2 * std::numbers::pi));
    if (j == T3)
        d -= truth[P3] * std::round(d / truth[P3]);
    return d;
}

} // namespace

int main(int argc, char **argv) {
    int sets = argc > 1 ? std::atoi(argv[1]) : 200;
    std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    bool check = argc > 3 && std::strcmp(argv[3], "--check") == 0;
    double need2 = argc > 6 ? std::atof(argv[4]) : 90, need3 = argc > 6 ? std::atof(argv[5]) : 98,
           needp = argc > 6 ? std::atof(argv[6]) : 90;
    bool ok = true;
    for (Model m : ALL_MODELS) {
        std::mt19937_64 g(seed * 7919 + std::uint64_t(m));
        int in2[PARAMETERS] = {}, in3[PARAMETERS] = {}, counted[PARAMETERS] = {};
        int strong = 0, right = 0, total_outliers = 0, caught = 0;
        double seconds = 0;
        for (int s = 0; s < sets; ++s) {
            synthetic::Truth t;
            Minima mn = synthetic::make_set(g, m, t);
            auto t0 = std::chrono::steady_clock::now();
            Analysis a = analyse(reduce(mn, t.elements), Settings{});
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            total_outliers += t.outliers;
            caught += a.outliers;
            const Fit &f = a.fits[std::size_t(m)];
            if (!f.ok)
                continue;
            for (int j = 0; j < PARAMETERS; ++j) {
                if (!has_parameter(m, j))
                    continue;
                double z = std::fabs(deviation(j, f.p, t.p)) / std::sqrt(f.cov(j, j));
                ++counted[j];
                in2[j] += z <= 2;
                in3[j] += z <= 3;
            }
            // the extra term of the true model over the simpler one
            bool stands_out = true;
            if (has_quadratic(m))
                stands_out = stands_out && std::fabs(f.p[Q]) > 5 * std::sqrt(f.cov(Q, Q));
            if (has_lite(m))
                stands_out = stands_out && f.p[A] > 5 * std::sqrt(f.cov(A, A));
            if (stands_out) {
                ++strong;
                right += a.preferred_bic == m;
            }
        }
        std::printf("%-15s %d sets, %.3f s per set, outliers %d made, %d left out\n", model_name(m),
                    sets, seconds / sets, total_outliers, caught);
        for (int j = 0; j < PARAMETERS; ++j) {
            if (!counted[j])
                continue;
            double r2 = 100.0 * in2[j] / counted[j], r3 = 100.0 * in3[j] / counted[j];
            std::printf("  %-6s within 2 sigma %5.1f%%, within 3 sigma %5.1f%% (%d fits)\n",
                        parameter_name(j), r2, r3, counted[j]);
            ok = ok && r2 >= need2 && r3 >= need3;
        }
        double pr = strong ? 100.0 * right / strong : 100;
        std::printf(
            "  preferred by BIC is %s in %.1f%% of the %d sets whose extra term exceeds 5 sigma\n",
            model_name(m), pr, strong);
        ok = ok && pr >= needp;
    }
    return check && !ok ? 1 : 0;
}
