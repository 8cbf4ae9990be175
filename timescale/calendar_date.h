// The steps both editions' JDCONV share: a Julian Day number to its Gregorian date.
#pragma once
#include "recordio/text.h"
#include <cstdint>

// Given:    Z          a whole Julian Day number (as a double)
// Returned: day, monthName ("JAN" .. "DEC"), year of the date whose noon begins day Z
// (J. Meeus, Astronomical Formulae for Calculators, ch. 3; Gregorian rule for every date).
void calendar_from_day(const double &Z, std::int32_t &day, rio::Text<3> &monthName,
                       std::int32_t &year);
