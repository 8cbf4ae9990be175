// The time of one light-time fit with its global start, on n synthetic minima.
//   ocfit_speed [N] [REPEATS]
#include "ocfit/reduce.h"
#include "synthetic.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace ocfit;

int main(int argc, char **argv) {
    int n = argc > 1 ? std::atoi(argv[1]) : 1000, repeats = argc > 2 ? std::atoi(argv[2]) : 20;
    // The fixed seed gives each run the same sequence of sets, so timings of two builds compare
    // like with like; the generator carries on across repeats, so the sets differ within a run.
    std::mt19937_64 g(11);
    double total = 0, worst = 0;
    for (int r = 0; r < repeats; ++r) {
        synthetic::Truth t;
        Minima m = synthetic::make_set(g, Model::lite, t, true, n);
        Data d = prepare(reduce(m, t.elements));
        // The clock starts after the set is made, reduced and prepared, so only fit_model is
        // timed.
        auto t0 = std::chrono::steady_clock::now();
        Fit f = fit_model(d, Model::lite, Settings{});
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += s;
        worst = std::max(worst, s);
        // A failed fit is reported, but its time already counts in the mean and the worst.
        if (!f.ok)
            std::printf("not fitted: %s\n", f.why.c_str());
    }
    std::printf(
        "light-time fit of %d minima with its global start: %.3f s mean, %.3f s worst of %d\n", n,
        total / repeats, worst, repeats);
}
