// Calendar date to Julian Date.
#pragma once
#include <cstdint>

// JD: the Julian Date of 0 h UT of a Gregorian calendar date, less 2400000.
//
// Given:    day, month, year   the date (not validated: day 0 or month 13 extend the
//                              formula into the neighbouring month or year)
// Returned: jdr                Julian Date - 2400000 (ends in .5 for a whole day)
//           T                  Julian centuries of 36525 days from JD 2415020.0
//
// The classical INT(365.25 yy) + INT(30.6001 (mm + 1)) + day + b + 1720994.5, proleptic
// Gregorian throughout; exact from the year 1 on (J. Meeus, Astronomical Formulae for
// Calculators, ch. 3).
void JD(const std::int32_t &day, const std::int32_t &month, const std::int32_t &year, double &jdr,
        double &T);
