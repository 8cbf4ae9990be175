/*
 * Gives the Earth's frame at a TT: computed directly when the grid offers no bracket, otherwise on
 * a straight line between two nodes.
 */
#include "sky/frame_cache.h"

namespace sky {

FrameCache::FrameCache() : grid_(earth_frame) {}

EarthFrame FrameCache::frame(const JulianDate &tt, bool always) {
    const EarthFrame *a, *b;
    double x;
    if (!grid_.bracket(tt, always, a, b, x))
        return earth_frame(tt);
    EarthFrame f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            f.rc2i[i][j] = a->rc2i[i][j] + (b->rc2i[i][j] - a->rc2i[i][j]) * x;
    // The blended matrix is not made orthogonal again.
    return f;
}

} // namespace sky
