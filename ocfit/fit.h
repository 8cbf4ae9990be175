// Weighted fits of the models to the O-C of one ephemeris.
#pragma once
#include "model.h"
#include <optional>
#include <string>
#include <vector>

namespace ocfit {

struct Settings {
    // Starting values of the light-time orbit given by the user; the rest is found.
    struct Start {
        double P3 = 0;                  // days; 0: found by the periodogram
        std::optional<double> e, omega; // omega in degrees
        std::optional<double> T3, A;
    };
    Start start;
    double P3_min = 365.25; // the periodogram's range of P3 in days; max 0: twice the span
    double P3_max = 0;
    double clip = 5; // minima farther than this many sigma from the fit are left out
};

// The points as the fits see them.
struct Data {
    std::vector<Point> points;
    bool weighted = false;       // every minimum has an error; else equal weights
    std::vector<bool> used;      // false for outliers left out
    double Eref = 0, Escale = 1; // epochs scaled for the fit: (E - Eref)/Escale
    double Tref = 0, span = 0;   // middle and length of the times, days
};
Data prepare(std::vector<Point> points);

struct Fit {
    Model model = Model::linear;
    bool ok = false;
    std::string why;           // when not ok
    Vector p = Vector::Zero(); // corrections of M0 and P, Q, A, P3, e, omega (rad), T3
    Matrix cov = Matrix::Zero();
    int n = 0, k = 0;
    double chi2 = 0, chi2r = 0, aic = 0, bic = 0;
    bool scaled = false;      // cov scaled by the reduced chi2 (equal weights)
    bool beyond_span = false; // P3 longer than the span of the minima
    bool faint = false;       // the wave's amplitude below twice its error
    int starts = 0;           // light-time starts tried
};

// Fits one model to the used points: linear least squares for the polynomials, the
// Levenberg-Marquardt of Eigen from a global start for the light-time models.
Fit fit_model(const Data &d, Model m, const Settings &s);
// Refines a light-time fit from the given parameters (no global start): for sampling.
Fit refine(const Data &d, Model m, const Vector &from);
// The weighted sum of squares of the model about the used points.
double chi_square(const Data &d, Model m, const Vector &p);

// All four models on the same points, the outliers of the most flexible model that can be
// fitted left out first. Without lite, the light-time models are left out (and say so).
struct Analysis {
    Data data;
    std::vector<Fit> fits; // in the order of ALL_MODELS; a fit not ok says why
    int outliers = 0;
    Model preferred_aic = Model::linear, preferred_bic = Model::linear;
};
Analysis analyse(std::vector<Point> points, const Settings &s, bool lite = true);

} // namespace ocfit
