// Menu choices of the time scales.
#pragma once
#include "star/star.h"

// Choice 2: a calendar date and a time of day to the Julian Date.
void choice_date_to_jd();
// Choice 3: a Julian Date to year, month name and decimal day.
void choice_jd_to_date();
// Choice 8: a Julian Date (0 for Mlast) to the heliocentric Julian Date of the star;
// Mlast keeps the HJD.
void choice_jd_to_hjd(const Ephemeris &star, double &Mlast);
