// Synthetic O-C sets like real coverage: observing seasons with years of gaps, primaries
// and secondaries, errors from 0.0002 to 0.003 d, a few outliers.
#pragma once
#include "ocfit/fit.h"
#include "ocfit/minima.h"
#include <cmath>
#include <numbers>
#include <random>

namespace synthetic {

struct Truth {
    ocfit::Model model;
    ocfit::Vector p = ocfit::Vector::Zero(); // corrections of M0 and P, Q, orbit
    ocfit::Elements elements;
    double span_years = 0;
    int outliers = 0;
};

inline double log_uniform(std::mt19937_64 &g, double lo, double hi) {
    return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(g));
}

// One set of the model: its minima and its truth. lite_within_span keeps P3 below the span.
// n > 0 fixes the number of minima.
inline ocfit::Minima make_set(std::mt19937_64 &g, ocfit::Model m, Truth &truth,
                              bool lite_within_span = true, int count = 0) {
    using namespace ocfit;
    std::uniform_real_distribution<double> U(0, 1);
    truth.model = m;
    double years = 20 + 40 * U(g);
    int n = count > 0 ? count : int(50 + 450 * U(g));
    double P_ = 0.3 + 4.7 * U(g);
    double start = 2440000 + 15000 * U(g);
    truth.elements = {"synthetic", "", start, P_, 0};
    truth.span_years = years;
    // a season of 3 to 8 months a year, at the star's time of year; 0 to 3 gaps of years
    double season = (0.25 + 0.42 * U(g)) * 365.25, offset = 365.25 * U(g);
    std::vector<std::pair<double, double>> gaps;
    int ngaps = int(4 * U(g));
    for (int k = 0; k < ngaps; ++k) {
        double a = years * 365.25 * U(g);
        gaps.push_back({a, a + 365.25 * (2 + 6 * U(g))});
    }
    // the observing sites of some decades see more minima than others
    Vector &p = truth.p;
    p[M0] = 0.01 * (2 * U(g) - 1);
    p[P] = 2e-6 * (2 * U(g) - 1) * P_ / 1;
    double Emax = years * 365.25 / P_;
    if (has_quadratic(m))
        p[Q] = (U(g) < 0.5 ? -1 : 1) * log_uniform(g, 0.0005, 0.05) / (Emax * Emax / 4);
    if (has_lite(m)) {
        p[A] = log_uniform(g, 0.002, 0.03);
        double hi = lite_within_span ? std::min(40.0, years) : 40.0;
        p[P3] = (2 + (hi - 2) * U(g)) * 365.25;
        p[ECC] = 0.7 * U(g);
        p[OMEGA] = 2 * std::numbers::pi * U(g);
        p[T3] = start + p[P3] * U(g);
    }
    Minima out;
    out.sources = {"synthetic"};
    std::normal_distribution<double> N01;
    int placed = 0;
    while (placed < n) {
        double d = years * 365.25 * U(g);
        double in_year = std::fmod(d + offset, 365.25);
        if (in_year > season)
            continue;
        bool gap = false;
        for (auto [a, b] : gaps)
            gap = gap || (d >= a && d < b);
        if (gap)
            continue;
        double E = std::round(d / P_) + (U(g) < 0.3 ? 0.5 : 0);
        Minimum x;
        x.error = log_uniform(g, 0.0002, 0.003);
        x.type = E == std::floor(E) ? 1 : 2;
        double tcalc = start + P_ * E;
        x.time = tcalc + model_oc(p, m, E, tcalc) + x.error * N01(g);
        out.minima.push_back(x);
        ++placed;
    }
    // a few outliers, 10 to 50 sigma away
    truth.outliers = int(std::round(0.01 * n)) + int(3 * U(g));
    for (int k = 0; k < truth.outliers; ++k) {
        Minimum &x = out.minima[std::size_t(U(g) * n)];
        x.time += (U(g) < 0.5 ? -1 : 1) * (10 + 40 * U(g)) * x.error;
    }
    return out;
}

} // namespace synthetic
