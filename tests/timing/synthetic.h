// Synthetic light curves of one minimum, varying what real curves vary: the shape of the
// dip (Gaussian, or an eclipse of a limb-darkened star), its depth and width, the noise,
// the number of points, an uneven cadence, gaps, and where the window of data lies.
#pragma once
#include "timing/curve.h"
#include "timing/minima.h"
#include <optional>
#include <random>
#include <vector>

namespace synthetic {

// Built with the address sanitizer, where the statistical tests run a few curves for
// memory faults alone.
#ifdef __SANITIZE_ADDRESS__
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

enum class Shape { gaussian, limb_darkened };

struct Recipe {
    Shape shape = Shape::gaussian;
    double depth = 0.5;  // magnitudes
    double noise = 0.01; // magnitudes, one value
    int points = 200;    // before gaps and dropped points
    int gaps = 0;        // each 5-15 % of the span, anywhere
    double egress = 1;   // width of the egress over that of the ingress
    double trend = 0;    // magnitudes per day
    double noisier = 1;  // the noise within the half duration over that beside it
};

struct Truth {
    double T = 0;         // the time of minimum
    double half = 0;      // half the duration: 2 sigma of a Gaussian, half of first to last contact
    bool covered = false; // points on both branches, out to half the half duration
};

// A recipe of the given shape, depth, noise and points, the rest as by default.
Recipe recipe(Shape shape, double depth, double noise, int points);

// The warnings on one covered curve: those of the minimum nearest the truth, none where no
// minimum was timed.
struct Flagged {
    bool timed = false;
    unsigned flags = 0;
};

// trials curves made from s with the seed, the covered ones each with its warnings (the
// bootstrap is not run: the warnings do not use it).
std::vector<Flagged> covered_flags(const Recipe &s, int trials, std::uint64_t seed);

timing::Curve make_curve(const Recipe &s, std::mt19937_64 &rng, Truth &truth);

// A curve made from s and its minima found with o: the one nearest the truth, none when
// none was found or the curve does not cover the minimum (truth.covered).
std::optional<timing::Minimum> time_curve(const Recipe &s, std::mt19937_64 &rng,
                                          const timing::FindOptions &o, Truth &truth);

} // namespace synthetic
