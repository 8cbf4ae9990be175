// minima_sweep: the honesty table of eclipta-minima over shapes, depths, noise levels,
// numbers of points and gaps. Usage: minima_sweep [TRIALS [RESAMPLES [CELLS]]]
// CELLS, a text, keeps the cells whose leading columns hold it, as in
// "limb-darkened | 1.0 | 0.001 | 50 " (each cell keeps its seed, so a part of the table
// repeats the figures of the whole). minima_sweep --cells lists the leading columns of
// every cell, one a line, for runs of the cells side by side. SEED in the environment, a
// number from 1 to 999, draws every cell's curves afresh (unset or 0: the README's table),
// to tell a cell short by chance from one short by its method. minima_sweep --times
// [TRIALS [RESAMPLES [CELLS]]] prints in place of the table every found minimum, a line
// each: the cell's leading columns, then time - truth, error (days) and the degrees of
// freedom of the error, comma-separated (bench/minima_floor.py reads them).
#include "sweep.h"
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
    const bool list = argc > 1 && std::string(argv[1]) == "--cells";
    const bool times = argc > 1 && std::string(argv[1]) == "--times";
    if (times) {
        --argc;
        ++argv;
    }
    const int trials = list ? 10 : argc > 1 ? std::atoi(argv[1]) : 500;
    const int resamples = argc > 2 ? std::atoi(argv[2]) : 200;
    if (trials < 10 || resamples < 0) {
        std::fprintf(stderr, "usage: minima_sweep [--times] [TRIALS [RESAMPLES [CELLS]]]\n");
        return 2;
    }
    const std::string cells = argc > 3 ? argv[3] : "";
    const char *fresh = std::getenv("SEED");
    char *end = nullptr;
    const long offset = fresh && *fresh ? std::strtol(fresh, &end, 10) : 0;
    if ((end && *end) || offset < 0 || offset > 999) {
        std::fprintf(stderr, "minima_sweep: SEED must be a number from 0 to 999\n");
        return 2;
    }
    const bool table = !list && !times;
    if (table)
        std::printf(
            "| shape | depth | noise | points | gaps | covered | found | median error [d] | "
            "rms scatter [d] | error / rms scatter | robust scatter [d] | error / robust scatter | "
            "rms of dt / error | beyond 3 errors (count) | KvW error / rms scatter |\n");
    if (table)
        std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    const synthetic::Shape shapes[] = {synthetic::Shape::gaussian, synthetic::Shape::limb_darkened};
    const double depths[] = {0.1, 0.3, 1.0};
    const double noises[] = {0.001, 0.003, 0.01, 0.03};
    const int points[] = {50, 200, 2000};
    std::uint64_t seed = 1;
    for (auto shape : shapes)
        for (double depth : depths)
            for (double noise : noises)
                for (int n : points)
                    for (int gaps = 0; gaps <= 2; ++gaps) {
                        synthetic::Recipe s;
                        s.shape = shape;
                        s.depth = depth;
                        s.noise = noise;
                        s.points = n;
                        s.gaps = gaps;
                        const std::uint64_t cell_seed = 1000 * seed++ + std::uint64_t(offset);
                        char row[96];
                        std::snprintf(row, sizeof row, "| %s | %.1f | %.3f | %d | %d |",
                                      shape == synthetic::Shape::gaussian ? "Gaussian"
                                                                          : "limb-darkened",
                                      depth, noise, n, gaps);
                        if (list) {
                            std::printf("%s\n", row);
                            continue;
                        }
                        if (std::string(row).find(cells) == std::string::npos)
                            continue;
                        synthetic::Cell c = synthetic::run_cell(s, trials, cell_seed, resamples);
                        if (times) {
                            for (const synthetic::Timed &m : c.times)
                                std::printf("%s,%.1f,%.3f,%d,%d,%.6e,%.6e,%.4g\n",
                                            shape == synthetic::Shape::gaussian ? "Gaussian"
                                                                                : "limb-darkened",
                                            depth, noise, n, gaps, m.dt, m.error, m.dof);
                            continue;
                        }
                        std::printf("%s %d | %.1f%% | %.2e | %.2e | "
                                    "%.2f | %.2e | %.3f | %.2f | %.1f%% (%d) | %.2f |\n",
                                    row, c.covered, 100 * c.found_rate(), c.median_error, c.scatter,
                                    c.ratio(), c.robust,
                                    c.robust > 0 ? c.median_error / c.robust : 0, c.z_rms,
                                    100 * c.beyond3(), c.beyond,
                                    c.scatter > 0 ? c.median_kvw / c.scatter : 0);
                        std::fflush(stdout);
                    }
    return 0;
}
