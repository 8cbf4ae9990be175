// JDCONV of the compact edition: the civil day (midnight to midnight UT) of an instant.
#pragma once
#include "recordio/text.h"
#include <cstdint>

namespace lite {

// Given:    x, a reduced Julian Date (JD - 2400000).
// Returned: day, monthName ("JAN" to "DEC") and year of the Gregorian calendar date of
//           the civil day that holds the instant x + 2400000.
// The classical steps from a Julian Day number to a Gregorian date (J. Meeus, Astronomical
// Formulae for Calculators, ch. 3), started from the day that begins at the midnight
// before the instant. An ordinary date for every year from 301 on.
void JDCONV(const double &x, std::int32_t &day, rio::Text<3> &monthName, std::int32_t &year);

} // namespace lite
