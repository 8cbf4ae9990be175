// The month names "JAN" to "DEC", numbered 1 to 12 as in the calendar.
#pragma once
#include "recordio/text.h"
#include <cstdint>

// MONTH_NAMES[1] .. MONTH_NAMES[12]; entry 0 is three blanks.
extern const rio::Text<3> MONTH_NAMES[13];

// The name of month m; three blanks for a number outside 1..12 (what a Julian Date far
// before the year 1 makes of the month), so that no date reads outside the table.
const rio::Text<3> &month_name(std::int32_t m);
