// The kvw subcommand: a minimum timed by the project's KWEE, with KWEE's own error, and by
// the symmetric fit of eclipta-minima over the same window, whose error is the honest one.
#pragma once
#include "lightcurve/kwee_curve.h"
#include "output.h"
#include "timing/curve.h"
#include "timing/minimum.h"
#include <string>
#include <vector>

namespace plot {

struct KvwResult {
    std::int32_t status = kwee_going; // kwee_found when a minimum was found
    double Tb = 0;                    // base day
    double tmin = 0;                  // KWEE's time of minimum
    float err = 0;                    // KWEE's mean error
    float H0 = 0;                     // the first step, the mean spacing of the points
    KweePassValues last;              // the parabola pass
    double sigma_f = 0;               // scatter of one brightness value
    bool sigma_given = false;         // from --rms; else estimated
    double revised = 0;               // Deeg's error of tmin
    bool fitted = false;              // the symmetric fit succeeded
    timing::Minimum fit;              // its time, error, points and flags
    double T0 = 0, W = 0;             // the window asked for: |t - T0| < W
    bool kwee() const { return status == kwee_found; }
};

// The scatter of one brightness value from the point-to-point scatter of the kept
// points: each point's distance from the straight line through its two neighbours,
// whose variance is sigma^2 (1 + w1^2 + w2^2) for the neighbours' weights w1, w2. A
// linear trend cancels; the curvature of a dip adds little at the sampling of a light
// curve. 0 with fewer than three points.
double point_scatter(const KweeCurve &curve);

// Deeg's revised error: sigma_T^2 = 2 sigma_f^2 / A, widened by H0/H when the step was
// halved (see kvw_error.cpp for the derivation).
double revised_error(const float &A, const double &sigma_f, const float &H0, const float &H);

// Runs KWEE's passes on a light curve already kept (no records) and forms both of its
// errors; rms > 0 gives sigma_f, otherwise it is estimated from the points.
// read_status: kwee_too_many when the window held more points than KWEE's table.
KvwResult kvw_solve(KweeCurve &curve, const double &Tb, const float &x0, const double &rms,
                    const double &T0, const float &W, std::int32_t read_status);

// Times the minimum of the whole curve all by the symmetric fit in the window of
// half-width W about KWEE's time (about T0 where KWEE finds none), as eclipta-minima
// --window does.
void fit_symmetric(const timing::Curve &all, KvwResult &r);

// Why no minimum was found, in words; empty for kwee_found.
std::string kvw_failure(std::int32_t status);

// A light-curve file as choice 10 reads it (times and brightness, free form), the window
// |t - T0| < W, with the lines that are not a time and a brightness passed over: note
// says how many and where. False with a message when the file cannot be read.
// all: every point of the curve, for the symmetric fit; read_status: kwee_too_many when
// the window holds more points than KWEE takes.
bool kvw_read(const std::string &path, const double &T0, const float &W, KweeCurve &curve,
              double &Tb, float &x0, std::string &message, std::string &note, timing::Curve &all,
              std::int32_t &read_status);

// The tables, script and picture of a run. Without KWEE's minimum the picture shows the
// symmetric fit alone, over the points of all in the window.
void write_kvw(const KweeCurve &curve, const timing::Curve &all, const KvwResult &r,
               const std::string &name, const Output &o, Written &w);

// The labelled lines: KWEE's time and error in the digits choice 10 shows them, then the
// symmetric fit's time, its error, its flags and its points.
std::string kvw_lines(const KvwResult &r);

} // namespace plot
