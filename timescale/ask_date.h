// The calendar-date prompts of the conversions and lists of minima.
#pragma once
#include <cstdint>

// Asks for the year, the month and the day (which may carry a fraction); returns the whole
// day and its fraction.
void ask_date(std::int32_t &year, std::int32_t &month, double &typedDay, std::int32_t &day,
              double &dayFraction);
