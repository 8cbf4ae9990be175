// The working tables of KWEE and the routines of its arithmetic. Everything is single
// precision except the base day, the times as read and the time of minimum; working times
// are days after the base day Tb, so that single precision suffices.
#pragma once
#include <array>
#include <cstdint>

constexpr std::int32_t KWEE_TABLE = 500;

// The points kept inside the search window, in file order (C++ index k is point k+1).
struct KweeCurve {
    std::array<float, KWEE_TABLE> X{}; // time, days after Tb
    std::array<float, KWEE_TABLE> Y{}; // brightness
    std::array<float, KWEE_TABLE> D{}; // D[k]: slope of the segment from point k to k+1
    std::int32_t NTOT = 0;             // points kept
};

// The grids of one pass and the brightness interpolated at them.
struct KweeGrid {
    std::array<float, KWEE_TABLE> U{}, WU{}; // 2N+1 times centred on x0
    std::array<float, KWEE_TABLE> V{}, WV{}; // 2N+2 times x0 +- (k + 1/2) H, k = 0..N
};

// How the reading or a pass ended.
enum KweeStatus : std::int32_t {
    kwee_going = 0,     // the next pass follows
    kwee_found,         // a parabola of positive VAR: the minimum
    kwee_too_few,       // fewer than two points in the window
    kwee_too_many,      // more points in the window than the tables hold
    kwee_not_rising,    // two kept points with the same time, or out of time order
    kwee_grid_too_long, // a grid longer than its table
    kwee_grid_outside,  // a grid time outside the kept points
    kwee_sums_overflow, // the sums of squares pass the single range (infinite or NaN)
    kwee_no_parabola,   // the parabola cannot be formed in single precision
};

// kwee_read_curve: reads the light curve on unit 10 to its end and keeps the points of
// the window.
//
// Given:    Tb, x0, W  base day, window centre (days after Tb) and half-width
// Returned: t          the last time read (untouched when no record is read)
//           curve      X, Y and NTOT of the points with |t - Tb - x0| < W
//           status     kwee_going, or kwee_too_many (the reading stops at the first point
//                      that does not fit)
void kwee_read_curve(const double &Tb, const float &x0, const float &W, double &t, KweeCurve &curve,
                     std::int32_t &status);

// kwee_keep: one record of the light curve, kept when it lies inside the window.
//
// Given:    t, y, Tb, x0, W  the record, the base day, window centre and half-width
// Returned: curve            the point appended when kept
//           status           kwee_going, or kwee_too_many when the tables are full
void kwee_keep(const double &t, const float &y, const double &Tb, const float &x0, const float &W,
               KweeCurve &curve, std::int32_t &status);

// kwee_prepare: the slopes and the grid step of the kept points.
//
// Given:    curve   X, Y, NTOT
// Returned: curve   D[0..NTOT-2]
//           H       (X(NTOT) - X(1)) / (NTOT - 1), the mean spacing
//           status  kwee_going, kwee_too_few, or kwee_not_rising (times must rise strictly,
//                   or a slope divides by zero and the interpolation finds no segment)
void kwee_prepare(KweeCurve &curve, float &H, std::int32_t &status);

// kwee_sums: the grids about x0, the interpolated brightness, and the sums of squared
// differences of mirrored points about x0, Tp and Tm.
//
// Given:    curve        the prepared points
//           x0, H        trial centre and grid step
//           Tp, Tm       x0 + H/2 and x0 - H/2
// Returned: grid         U, WU, V, WV (2N+1 and 2N+2 entries)
//           N            pairs on each side of a centre (S1 = S2 = S3 = 0 when N < 1)
//           S1, S2, S3   sums about x0, Tp and Tm
//           status       kwee_going, kwee_grid_too_long or kwee_grid_outside
void kwee_sums(const KweeCurve &curve, const float &x0, const float &H, const float &Tp,
               const float &Tm, KweeGrid &grid, std::int32_t &N, float &S1, float &S2, float &S3,
               std::int32_t &status);

// kwee_parabola: the parabola S(x) = A x^2 + B x + C through the three sums, its vertex
// and the variance of the vertex.
//
// Given:    x0, Tp, Tm          the trial centres
//           x02, Tp2, Tm2       their squares, in single precision
//           S1, S2, S3          the sums about x0, Tp and Tm
//           NTOT                points kept; Z = 2 pi NTOT / 16 independent pairs
// Returned: A, B, C, vertex, VAR
//           status              kwee_going, or kwee_no_parabola when a denominator is 0 or
//                               a result is not finite (nothing else is then returned)
//
// Kwee, K. K. & van Woerden, H. 1956, Bull. Astron. Inst. Netherlands 12, 327.
void kwee_parabola(const float &x0, const float &Tp, const float &Tm, const float &x02,
                   const float &Tp2, const float &Tm2, const float &S1, const float &S2,
                   const float &S3, const std::int32_t &NTOT, float &A, float &B, float &C,
                   float &vertex, float &VAR, std::int32_t &status);

// What one pass formed: its sums and, after a parabola pass, the parabola.
struct KweePassValues {
    float x0 = 0, Tp = 0, Tm = 0, H = 0; // the trial centres and the step of the pass
    std::int32_t N = 0;                  // pairs on each side of a centre
    float S1 = 0, S2 = 0, S3 = 0;        // sums about x0, Tp and Tm
    bool sums = false;                   // the sums were formed (their record follows)
    bool parabola = false;               // the parabola was formed (its block follows)
    float A = 0, B = 0, C = 0, vertex = 0, VAR = 0;
};

// kwee_step: the arithmetic of one pass, without its records.
//
// Given:    curve, Tb    the prepared points and the base day
// Returned: grid         the tables of the pass
//           x0, H        shifted by H/2 towards the smaller sum, or H halved after a
//                        parabola of VAR <= 0
//           tmin, err    after a parabola: Tb + vertex, and sqrt(VAR) or 0
//           pass         what the pass formed
//           status       kwee_going, kwee_found, or why the pass could not be formed
void kwee_step(const KweeCurve &curve, const double &Tb, KweeGrid &grid, float &x0, float &H,
               double &tmin, float &err, KweePassValues &pass, std::int32_t &status);

// kwee_pass_records: the records of a pass, each on the console and then in the results
// log: the step and the three sums, then the parabola block.
void kwee_pass_records(const KweePassValues &pass);

// kwee_pass: one pass, with its records on the console and in the results log.
//
// Given:    curve, Tb    the prepared points and the base day
// Returned: grid         the tables of the pass
//           x0, H        shifted by H/2 towards the smaller sum, or H halved after a
//                        parabola of VAR <= 0
//           tmin, err    after a parabola: Tb + vertex, and sqrt(VAR) or 0
//           status       kwee_going, kwee_found, or why the pass could not be formed
void kwee_pass(const KweeCurve &curve, const double &Tb, KweeGrid &grid, float &x0, float &H,
               double &tmin, float &err, std::int32_t &status);

// kwee_passes: at most 11 passes, until a parabola of positive VAR.
//
// Given:    curve, Tb          the prepared points and the base day
//           x0, H              the first trial centre and the grid step
//           records            write the records of every pass (console, results log)
// Returned: x0, H              as the last pass left them
//           grid, tmin, err    as kwee_pass leaves them (err 0: none found)
//           last               what the last pass formed
//           status             kwee_found, kwee_going after 11 passes, or why a pass failed
void kwee_passes(const KweeCurve &curve, const double &Tb, float &x0, float &H, KweeGrid &grid,
                 double &tmin, float &err, KweePassValues &last, const bool &records,
                 std::int32_t &status);
// The same, with the records.
void kwee_passes(const KweeCurve &curve, const double &Tb, float &x0, float &H, KweeGrid &grid,
                 double &tmin, float &err, std::int32_t &status);

// kwee_base: the base day and the first trial centre.
//
// Given:    T0       the approximate minimum
// Returned: Tb       T0 truncated toward zero (T0 less its remainder by 1)
//           x0       T0 - Tb, in single precision
void kwee_base(const double &T0, double &Tb, float &x0);

// kwee_solve: the slopes, the step and the passes of a light curve already read.
//
// Given:    curve, Tb, x0      the kept points, the base day and the first trial centre
//           records            write the records of every pass
// Returned: curve              its slopes
//           grid, tmin         as the passes leave them
//           err                the mean error; 0 unless a minimum was found
//           H0                 the first grid step, the mean spacing of the points
//           last               what the last pass formed
//           status             kwee_found, or why no minimum was found
void kwee_solve(KweeCurve &curve, const double &Tb, const float &x0, const bool &records,
                KweeGrid &grid, double &tmin, float &err, float &H0, KweePassValues &last,
                std::int32_t &status);

// kwee_report: the reason a run ended without a minimum (console, then results log), if
// status names one, and the final report of the time of minimum and its error.
void kwee_report(const std::int32_t &status, const double &tmin, const float &err);
