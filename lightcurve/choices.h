// Menu choices of the light-curve reduction.
#pragma once
#include "recordio/text.h"
#include "star/star.h"

// Choice 9: brightness observations folded onto two cycles of the ephemeris, with their
// mean time and reference minimum; fileName receives the name typed.
void choice_mean_minima(const Ephemeris &star, rio::Text<14> &fileName);
// Choice 10: a minimum timed from a light-curve file by Kwee and van Woerden's method;
// Mlast receives the time of minimum, kweeError its mean error (0: none found).
void choice_kwee(double &Mlast, float &kweeError);
// Choice 12: visual step estimates of the current star to magnitudes with their
// heliocentric Julian Dates; comment receives each estimate's comment.
void choice_estimates(const Ephemeris &star, rio::Text<60> &comment);
