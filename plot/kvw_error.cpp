#include "kvw.h"
#include "timing/find.h"
#include <cmath>

namespace plot {

double point_scatter(const KweeCurve &curve) {
    double sum = 0;
    int n = 0;
    for (std::int32_t k = 1; k + 1 < curve.NTOT; ++k) {
        double x0 = curve.X[k - 1], x1 = curve.X[k], x2 = curve.X[k + 1];
        double span = x2 - x0;
        if (!(span > 0))
            continue;
        double w1 = (x2 - x1) / span, w2 = (x1 - x0) / span;
        double r = curve.Y[k] - (w1 * curve.Y[k - 1] + w2 * curve.Y[k + 1]);
        sum += r * r / (1 + w1 * w1 + w2 * w2);
        ++n;
    }
    return n > 0 ? std::sqrt(sum / n) : 0;
}

// The revised error of Kwee and van Woerden's time, after Deeg (2021, Galaxies 9, 1).
//
// KWEE's sum S about a trial centre T is a plain sum over its N mirrored pairs of grid
// points (spacing H, the mean spacing of the points in the first pass):
//     S(T) = sum_k (m(T + t_k) - m(T - t_k))^2.
// Near the true minimum T* of a symmetric curve, with T = T* + d, each difference is
// n_k + a_k d, where a_k = 2 m'(T* + t_k) and n_k, the difference of two brightness
// values from opposite sides, has variance 2 sigma_f^2. So S(T) = sum (n_k + a_k d)^2 is a
// parabola in T whose curvature coefficient is A = sum a_k^2, in mag^2 per day^2 on the
// days after the base day KWEE works in; its vertex is the least-squares estimate
//     d = -sum a_k n_k / A,  with variance  sum a_k^2 (2 sigma_f^2) / A^2 = 2 sigma_f^2 / A.
// That is Deeg's result: KvW's sigma^2 = (4AC - B^2) / (4A^2 (Z - 1)) with C replaced by
// 2 (Z - 1) sigma_f^2 + B^2 / 4A. The factor is 2 for this S because each term of the sum
// is one pair of values at the data's own spacing; the N pairs, not Z, enter through A.
// Linear interpolation at that spacing keeps the information of the points (the weights
// of neighbouring grid values sum to one), so the pairs count as independent.
// When KWEE halved its step after a parabola of VAR <= 0, the grid holds H0/H values per
// point: A grows by that factor without any new information, and the variance is
// widened by it again.
double revised_error(const float &A, const double &sigma_f, const float &H0, const float &H) {
    if (!(A > 0) || !(H > 0))
        return 0;
    double density = H0 > H ? double(H0) / double(H) : 1.0;
    return std::sqrt(2 * sigma_f * sigma_f * density / double(A));
}

KvwResult kvw_solve(KweeCurve &curve, const double &Tb, const float &x0, const double &rms,
                    const double &T0, const float &W, std::int32_t read_status) {
    static KweeGrid grid;
    KvwResult r;
    r.Tb = Tb;
    r.T0 = T0;
    r.W = W;
    r.tmin = Tb + double(x0);
    if (read_status == kwee_too_many)
        r.status = kwee_too_many;
    else
        kwee_solve(curve, Tb, x0, false, grid, r.tmin, r.err, r.H0, r.last, r.status);
    r.sigma_given = rms > 0;
    r.sigma_f = r.sigma_given ? rms : point_scatter(curve);
    if (r.kwee())
        r.revised = revised_error(r.last.A, r.sigma_f, r.H0, r.last.H);
    return r;
}

void fit_symmetric(const timing::Curve &all, KvwResult &r) {
    // the honest time stands on its own where KWEE's tables give out
    r.fitted = timing::time_minimum(all, r.kwee() ? r.tmin : r.T0, double(r.W),
                                    timing::point_noise(all), timing::FitOptions{}, r.fit);
}

std::string kvw_failure(std::int32_t status) {
    switch (status) {
    case kwee_found:
        return {};
    case kwee_too_few:
        return "fewer than 2 points in the window";
    case kwee_too_many:
        return "more than 500 points in the window";
    case kwee_not_rising:
        return "the times in the window do not rise";
    case kwee_grid_too_long:
        return "the interpolation grid would pass 500 points";
    case kwee_grid_outside:
        return "a grid time falls outside the points";
    case kwee_sums_overflow:
        return "the sums of squares pass the single-precision range";
    case kwee_no_parabola:
        return "the parabola cannot be formed in single precision";
    default:
        return "no parabola of positive variance within 11 passes; try another T0";
    }
}

} // namespace plot
