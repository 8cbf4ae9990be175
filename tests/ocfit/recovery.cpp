// Recovery of the truth from synthetic O-C sets of every model: how often each true
// parameter lies within 2 and 3 standard errors of the fitted one, and how often the
// preferred model is the true one where its extra term stands out.
//   ocfit_recovery SETS [SEED] [--check [R2 R3 RP]] [--list] [--only MODEL] [--set N]
// --list prints every parameter beyond 3 sigma with what tells its set: the wave against
// its error, P3 against the span, the reduced chi2, and the chi2 of the fit refined from
// the truth (lower than the fit's: the search missed the deepest minimum), and a Markov
// chain's error against the covariance's with the truth's distance in the chain's errors
// (a wide chain: the chi2 is far from quadratic there). --set N fits only set N of each model.
// --check exits 1 when a rate falls short: R2% within 2 sigma (default 90), R3% within 3
// sigma (98), RP% of the preferred models (90). A run of a few sets checks lower rates:
// one miss in twelve is already 92%.
// A fit that says the minima do not determine the third body's period (P3 beyond the
// span, or the wave below twice its error) claims no errors for P3, e, omega and T3: those
// sets count for them as said so, apart from the rates, and their number is printed.
#include "ocfit/reduce.h"
#include "ocfit/sampling.h"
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
    // the rates --check asks for: the three numbers after it, else the full aims
    double need[3] = {90, 98, 90};
    for (int k = 0; check && k < 3 && 4 + k < argc; ++k) {
        char *end = nullptr;
        double x = std::strtod(argv[4 + k], &end);
        if (end == argv[4 + k] || *end)
            break;
        need[k] = x;
    }
    const double need2 = need[0], need3 = need[1], needp = need[2];
    bool list = false;
    const char *only = nullptr;
    int one = -1;
    for (int i = 1; i < argc; ++i) {
        list = list || std::strcmp(argv[i], "--list") == 0;
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[i + 1];
        if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc)
            one = std::atoi(argv[i + 1]);
    }
    bool ok = true;
    for (Model m : ALL_MODELS) {
        if (only && std::strcmp(only, model_name(m)) != 0)
            continue;
        std::mt19937_64 g(seed * 7919 + std::uint64_t(m));
        int in2[PARAMETERS] = {}, in3[PARAMETERS] = {}, counted[PARAMETERS] = {};
        int said_so = 0;
        int strong = 0, right = 0, total_outliers = 0, caught = 0;
        double seconds = 0;
        for (int s = 0; s < sets; ++s) {
            synthetic::Truth t;
            Minima mn = synthetic::make_set(g, m, t);
            if (one >= 0 && s != one)
                continue;
            auto t0 = std::chrono::steady_clock::now();
            Analysis a = analyse(reduce(mn, t.elements), Settings{});
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            total_outliers += t.outliers;
            caught += a.outliers;
            const Fit &f = a.fits[std::size_t(m)];
            if (!f.ok)
                continue;
            bool undetermined = has_lite(m) && (f.beyond_span || f.faint);
            said_so += undetermined;
            for (int j = 0; j < PARAMETERS; ++j) {
                if (!has_parameter(m, j))
                    continue;
                if (undetermined && (j == P3 || j == ECC || j == OMEGA || j == T3))
                    continue;
                double z = std::fabs(deviation(j, f.p, t.p)) / std::sqrt(f.cov(j, j));
                ++counted[j];
                in2[j] += z <= 2;
                in3[j] += z <= 3;
                if (list && z > 3) {
                    Fit from_truth = refine(a.data, m, t.p);
                    std::printf("  miss %-15s set %3d %-5s z %6.1f  n %3d  chi2r %.2f",
                                model_name(m), s, parameter_name(j), z, f.n, f.chi2r);
                    if (has_lite(m))
                        std::printf("  A/sA %6.1f  P3/span %.2f (true %.2f)%s",
                                    f.p[A] / std::sqrt(f.cov(A, A)), f.p[P3] / a.data.span,
                                    t.p[P3] / a.data.span, f.beyond_span ? " beyond" : "");
                    std::printf("  chi2 from truth %+.1f",
                                from_truth.ok ? from_truth.chi2 - f.chi2 : NAN);
                    int row = 0;
                    for (int i = 0; i < j; ++i)
                        row += has_parameter(m, i);
                    Sampled c = mcmc(a.data, f, t.elements, Mass{}, 40000, 7);
                    const Percentiles &q = c.rows[std::size_t(row)];
                    double width = (q.p84 - q.p16) / 2,
                           scale = j == OMEGA ? 180 / std::numbers::pi : 1;
                    if (j != M0 && j != P && j != T3)
                        std::printf("  mcmc sigma/cov %.2f, truth at %.1f of its sigma",
                                    width / (scale * std::sqrt(f.cov(j, j))),
                                    std::fabs(q.p50 - scale * t.p[j]) / width);
                    std::printf("\n");
                }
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
        if (has_lite(m))
            std::printf("  %d sets said the minima do not determine P3 (beyond the span or the "
                        "wave below twice its error)\n",
                        said_so);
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
