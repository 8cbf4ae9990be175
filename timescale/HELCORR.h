// Heliocentric correction of a Julian Date.
#pragma once

// HELCORR: HJD - JD, the light time along the projection of the Earth's position from the
// Sun on the direction of the star; the Sun from SUNCOOR.
//
// Given:    RArad, DECrad  right ascension and declination of the star, radians, referred
//                          to the mean equinox of the date (no precession is applied)
//           T              Julian centuries of 36525 days from JD 2415020.0
// Returned: hcorr          HJD - JD, days
//
// hcorr holds an intermediate sum during the call: it must not share storage with an
// input.
void HELCORR(const double &RArad, const double &DECrad, const double &T, double &hcorr);
