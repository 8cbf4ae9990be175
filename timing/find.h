// Finding the dips of a light curve, and the window of each from the data.
#pragma once
#include "curve.h"
#include <cstddef>
#include <limits>
#include <vector>

namespace timing {

// The scatter of one brightness value from the point-to-point scatter: each point against
// the line through its two neighbours, whose variance is sigma^2 (1 + w1^2 + w2^2) for the
// neighbours' weights w1, w2; the median of their sizes, so that a dip's curvature and a
// few wild points count little. Where the points are sparse on steep branches the line
// bears their curvature: the same figure from each point against the cubic through two
// neighbours on each side is taken where it is below the line's by more than chance
// gives. 0 with fewer than three points. Given a stretch [from, to], the points about it
// are left out (a minimum's deep curvature reaches the median where the points are few);
// used, when given, the number of points that count.
double point_noise(const Curve &c, double from = std::numeric_limits<double>::infinity(),
                   double to = -std::numeric_limits<double>::infinity(), int *used = nullptr);
// The same over the points [first, last) of the curve alone.
double point_noise(const Curve &c, std::size_t first, std::size_t last, double from, double to,
                   int *used);

struct Dip {
    double guess = 0; // the middle of the half-depth crossings
    double w = 0;     // half-width of the window: where the dip is a tenth of its depth
    double depth = 0; // magnitudes below the level about the dip
    double level = 0; // the level about the dip
};

// Every dip of the smoothed curve (a running median) that stands out of the noise, in
// time order. noise: the scatter of one value (point_noise).
std::vector<Dip> find_dips(const Curve &c, double noise);

} // namespace timing
