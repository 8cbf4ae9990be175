// kvw_sweep: the table of both errors of kvw against the scatter of synthetic minima.
// Usage: kvw_sweep [TRIALS [POINTS]]
#include "sweep.h"
#include <cstdio>
#include <cstdlib>

// Prints one Markdown table row per noise level; the defaults are 2000 trials of 150 points.
int main(int argc, char **argv) {
    int trials = argc > 1 ? std::atoi(argv[1]) : 2000;
    int points = argc > 2 ? std::atoi(argv[2]) : 150;
    // atoi gives 0 for text that is not a number, so such an argument ends here too.
    if (trials < 1 || points < 3) {
        std::fprintf(stderr, "usage: kvw_sweep [TRIALS [POINTS]]\n");
        return 2;
    }
    std::printf(
        "| noise [mag] | found | scatter [d] | KvW error [d] | KvW / scatter | revised error [d] | "
        "revised / scatter | worst \\|dt\\| / revised | beyond 5 revised |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    const double levels[] = {0.005, 0.01, 0.02, 0.03, 0.04, 0.05, 0.07};
    for (double noise : levels) {
        // Every level starts from the same seed and draws equally often, so the dips, the sample
        // times and the unscaled noise are identical: the rows differ by noise alone.
        plot::SweepRow r = plot::sweep_level(noise, points, trials, 20210101);
        std::printf("| %.3f | %d/%d | %.2e | %.2e | %.2f | %.2e | %.2f | %.1f | %d |\n", noise,
                    r.found, r.trials, r.scatter, r.kvw_rms, r.kvw_rms / r.scatter, r.revised_rms,
                    r.revised_rms / r.scatter, r.worst, r.jumps);
    }
    return 0;
}
