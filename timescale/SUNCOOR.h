// Geometric longitude and distance of the Sun.
#pragma once

// SUNCOOR: the Sun seen from the Earth's centre, after Newcomb's theory in the
// pocket-calculator form of J. Meeus (Astronomical Formulae for Calculators, ch. 18).
//
// Given:    T  Julian centuries of 36525 days from JD 2415020.0
// Returned: L  geometric longitude, mean equinox of the date, radians; the truncating
//              remainder of 2 pi, so in (-2 pi, 2 pi) with the sign of the unreduced value
//           R  Sun-Earth distance, AU
//
// Neither nutation nor aberration is applied.
void SUNCOOR(const double &T, double &L, double &R);
