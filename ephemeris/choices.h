// Menu choices of the ephemeris and O-C.
#pragma once
#include "recordio/text.h"
#include "star/star.h"

// Choice 4: Mcalc of the current star for an epoch typed by the user.
void choice_mcalc(const Ephemeris &star);
// Choice 5: O-C of observed minima typed at the keyboard or read from an observation
// file; a file visit ends with the linear correction of the ephemeris, which may change
// M0 and P. Mlast is offered for a typed 0 and replaced by every typed minimum.
void choice_oc(Ephemeris &star, double &Mlast, rio::Text<14> &fileName);
// Choice 6: the next 40 minima, primary and secondary alternately, as Julian Dates.
void choice_minima_jd(const Ephemeris &star);
// Choice 7: the next 40 minima from a calendar date, as UT dates and times.
void choice_minima_dates(const Ephemeris &star);
