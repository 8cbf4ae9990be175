// Julian Date to calendar date.
#pragma once
#include "recordio/text.h"
#include <cstdint>

// JDCONV: the Gregorian calendar date at whose noon the Julian Day AINT(jd) begins.
//
// Given:    jd         the full Julian Date (not reduced)
// Returned: day        day of the month
//           monthName  "JAN" .. "DEC"
//           year       the year
//
// The fraction of jd is left to the caller: 2451545.0 and 2451545.9 both give
// 1 January 2000. An ordinary date for every year from 301 on (J. Meeus, Astronomical
// Formulae for Calculators, ch. 3).
void JDCONV(const double &jd, std::int32_t &day, rio::Text<3> &monthName, std::int32_t &year);
