#include "kwee_curve.h"
#include "recordio/aint.h"

namespace {

// Brightness at count grid times in increasing order: the segment index only moves
// forward, from where the previous grid time left it. False when a grid time has no
// segment.
bool interpolate(const KweeCurve &curve, const float &H, const float *g, float *w,
                 const std::int32_t &count) {
    const std::int32_t last = curve.NTOT - 2; // the last segment
    std::int32_t j = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const float gi = g[i];
        while (j < last && gi >= curve.X[j + 1])
            ++j;
        if (!(curve.X[j] <= gi && gi < curve.X[j + 1])) {
            // The grid is built to stay among the kept points, but single-precision
            // rounding can put its end on or a hair past the first or last point (evenly
            // spaced points put it there exactly): the end segment's line serves there.
            const bool before = j == 0 && gi < curve.X[0] && curve.X[0] - gi < 0.5f * H;
            const bool after = j == last && gi >= curve.X[j + 1] && gi - curve.X[j + 1] < 0.5f * H;
            if (!before && !after)
                return false;
        }
        w[i] = curve.Y[j] + (gi - curve.X[j]) * curve.D[j];
    }
    return true;
}

} // namespace

void kwee_sums(const KweeCurve &curve, const float &x0, const float &H, const float &Tp,
               const float &Tm, KweeGrid &grid, std::int32_t &N, float &S1, float &S2, float &S3,
               std::int32_t &status) {
    const std::int32_t NTOT = curve.NTOT;
    S1 = 0;
    S2 = 0;
    S3 = 0;
    // a step that halving has worn down to nothing would need an endless grid
    if (!(H > 0)) {
        N = 0;
        status = kwee_grid_too_long;
        return;
    }
    const std::int32_t M1 = rio::INT32(double((curve.X[NTOT - 1] - Tp) / H));
    const std::int32_t M2 = rio::INT32(double((Tm - curve.X[0]) / H));
    N = M1 <= M2 ? M1 : M2;
    status = kwee_going;
    // no pairs: nothing to interpolate, the sums stay 0
    if (N < 1)
        return;
    // V, the longer grid, needs 2N+2 entries; N doubles each time H is halved
    if (N > (KWEE_TABLE - 2) / 2) {
        status = kwee_grid_too_long;
        return;
    }

    const std::int32_t nU = 2 * N + 1;
    const std::int32_t nV = 2 * N + 2;
    grid.U[0] = x0 - float(N) * H;
    for (std::int32_t i = 1; i < nU; ++i)
        grid.U[i] = grid.U[0] + float(i) * H;
    grid.V[0] = Tm - float(N) * H;
    for (std::int32_t i = 1; i < nV; ++i)
        grid.V[i] = grid.V[0] + float(i) * H;

    if (!interpolate(curve, H, grid.U.data(), grid.WU.data(), nU) ||
        !interpolate(curve, H, grid.V.data(), grid.WV.data(), nV)) {
        status = kwee_grid_outside;
        return;
    }

    // pairs at H, 2H, ..., NH on either side of each centre; the centre does not enter
    for (std::int32_t i = 1; i <= N; ++i) {
        float d = grid.WU[i - 1] - grid.WU[2 * N + 1 - i];
        S1 = S1 + d * d;
    }
    for (std::int32_t i = 1; i <= N; ++i) {
        float d = grid.WV[i] - grid.WV[2 * N + 2 - i];
        S2 = S2 + d * d;
    }
    for (std::int32_t i = 1; i <= N; ++i) {
        float d = grid.WV[i - 1] - grid.WV[2 * N + 1 - i];
        S3 = S3 + d * d;
    }
}
