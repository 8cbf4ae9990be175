// minima_flags: how often each warning of eclipta-minima fires, on the curves made to raise
// it and on clean ones over shapes, depths, noise levels, numbers of points and gaps.
// Usage: minima_flags [TRIALS [CELLS]]
// CELLS, a text, keeps the rows whose leading columns hold it, as in "clean | limb-darkened"
// (each row keeps its seed, so a part of the table repeats the figures of the whole).
#include "synthetic.h"
#include "timing/minima.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using synthetic::Recipe;
using synthetic::recipe;
using synthetic::Shape;

// One row: the share of covered curves whose minimum nearest the truth carries each flag.
void row(const char *kind, const Recipe &s, int trials, std::uint64_t seed,
         const std::string &cells) {
    char head[128];
    std::snprintf(head, sizeof head, "| %s | %s | %.1f | %.3f | %d | %d | %.1f | %.1f |", kind,
                  s.shape == Shape::gaussian ? "Gaussian" : "limb-darkened", s.depth, s.noise,
                  s.points, s.gaps, s.egress, s.trend);
    if (std::string(head).find(cells) == std::string::npos)
        return;
    const std::vector<synthetic::Flagged> curves = synthetic::covered_flags(s, trials, seed);
    const int covered = int(curves.size());
    int timed = 0, fired[5] = {0, 0, 0, 0, 0};
    for (const synthetic::Flagged &c : curves) {
        timed += c.timed;
        for (int b = 0; b < 5; ++b)
            fired[b] += (c.flags >> b) & 1;
    }
    std::printf("%s %d | %d |", head, covered, timed);
    for (int b = 0; b < 5; ++b)
        std::printf(" %.1f%% |", timed ? 100.0 * fired[b] / timed : 0);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    const int trials = argc > 1 ? std::atoi(argv[1]) : 300;
    if (trials < 10) {
        std::fprintf(stderr, "usage: minima_flags [TRIALS [CELLS]]\n");
        return 2;
    }
    const std::string cells = argc > 2 ? argv[2] : "";
    std::printf("| case | shape | depth | noise | points | gaps | egress | trend | covered | "
                "timed | asymmetric | trend | gap | partial | few-points |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::uint64_t seed = 1;
    // the cases the warnings are made for: noise 0.01, depth 0.6, about 175 points
    for (Shape shape : {Shape::gaussian, Shape::limb_darkened}) {
        for (double egress : {1.1, 1.3}) {
            Recipe a = recipe(shape, 0.6, 0.01, 175);
            a.egress = egress;
            row("egress", a, trials, 7000 + seed++, cells);
        }
        Recipe t = recipe(shape, 0.6, 0.01, 175);
        t.trend = 0.3;
        row("trend", t, trials, 7000 + seed++, cells);
    }
    for (Shape shape : {Shape::gaussian, Shape::limb_darkened})
        for (double depth : {0.1, 0.3, 0.6, 1.0})
            for (double noise : {0.001, 0.003, 0.01, 0.03})
                for (int points : {50, 200, 2000})
                    for (int gaps = 0; gaps <= 2; ++gaps) {
                        Recipe r = recipe(shape, depth, noise, points);
                        r.gaps = gaps;
                        row("clean", r, trials, 100000 + 1000 * seed++, cells);
                    }
    return 0;
}
