// Angles as catalogues and observers write them.
#pragma once
#include <string_view>

namespace sky {

// Right ascension: "19:34:12.3" (hours, minutes, seconds; ':' or blanks between them,
// minutes and seconds may be left off) or "293.5513" (decimal degrees, no separator).
// Returns radians in [0, 2 pi); false for any other text or a value out of range.
bool parse_right_ascension(std::string_view text, double &radians);

// Declination: "+01:23:45.6" or "-0 30 00" (degrees, arc minutes, arc seconds), the sign in
// front applying to the whole, as catalogues write it; or "1.3960" (decimal degrees).
// Returns radians in [-pi/2, pi/2].
bool parse_declination(std::string_view text, double &radians);

// A signed angle in degrees, decimal or sexagesimal as a declination, within +-limit
// degrees. Returns degrees.
bool parse_degrees(std::string_view text, double limit, double &degrees);

// A plain decimal number (optional sign, digits, point, exponent), nothing else.
bool parse_number(std::string_view text, double &value);

} // namespace sky
