// Constants of the time scales, each with its unit. Those the solar theory holds in single
// precision are written as float literals widened to double: the results depend on the
// widened value in their last digits.
#pragma once
#include <cstdint>

namespace ts {

// Julian Dates
constexpr std::int32_t JD_REDUCTION = 2400000; // days: JD - jdr, held as a 32-bit integer
constexpr double T_EPOCH = 15020;              // days: JD 2415020.0 (1900 January 0.5) - 2400000
constexpr double CENTURY = 36525;              // days in a Julian century

// Light time for one astronomical unit, single precision: 0.00577550008893013 d (499.00 s).
constexpr double AU_LIGHT_TIME = double(0.0057755f); // days

// Newcomb's Sun (Meeus): eccentricity of the Earth's orbit at T = 0 and the scale of the
// radius vector, both single precision.
constexpr double ECC_1900 = double(0.01675104f);    // dimensionless (0.0167510398)
constexpr double RADIUS_SCALE = double(1.0000002f); // dimensionless (1.00000024)

} // namespace ts
