// Errors from sampling instead of the covariance: the bootstrap of the minima, or a
// Markov chain over the parameters (an affine-invariant ensemble of walkers).
#pragma once
#include "derived.h"
#include <cstdint>
#include <vector>

namespace ocfit {

struct Percentiles {
    double p2_5 = 0, p16 = 0, p50 = 0, p84 = 0, p97_5 = 0;
};

struct Sampled {
    std::string method;            // "bootstrap" or "mcmc"
    int samples = 0;               // kept
    double acceptance = 0;         // mcmc: the fraction of moves accepted
    std::vector<Percentiles> rows; // one per row of quantities()
};

// n refits of the minima drawn with replacement.
Sampled bootstrap(const Data &d, const Fit &f, const Elements &e, const Mass &mass, int n,
                  std::uint64_t seed);
// n evaluations of the likelihood exp(-chi2/2) (chi2 scaled by the reduced chi2 with
// equal weights), flat in the parameters with A > 0, P3 > 0 and 0 <= e < 1; the first
// half of the chain is burn-in.
Sampled mcmc(const Data &d, const Fit &f, const Elements &e, const Mass &mass, int n,
             std::uint64_t seed);

} // namespace ocfit
