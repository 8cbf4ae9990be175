/*
 * Inverts one time through a temporary Converter built from the setup.
 */
#include "sky/to_utc.h"
#include "sky/converter.h"

namespace sky {

Outcome to_utc(const Setup &setup, Reckoning scale, const JulianDate &t, JulianDate &utc) {
    return Converter(setup).to_utc(scale, t, utc);
}

} // namespace sky
