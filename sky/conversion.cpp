/*
 * Converts a single time through a Converter made for that call alone.
 */
#include "sky/conversion.h"
#include "sky/converter.h"

namespace sky {

Outcome convert(const Setup &setup, Scale from, const JulianDate &input, bool needs_utc,
                Times &out) {
    // The last flag is where_possible: without needs_utc, a TT time before 1960 still gives its
    // BJD_TDB.
    return Converter(setup).convert(from, input, {true, true, !needs_utc}, out);
}

} // namespace sky
