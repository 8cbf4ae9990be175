// Timing of a minimum by the method of Kwee and van Woerden.
#pragma once
#include "recordio/recordio.h"

// KWEE: the time of a minimum of a light curve read from a file named at the console.
//
// Asks for the file (times and brightness, rising times), an approximate minimum T0 and a
// half-width W; folds the curve, interpolated on an even grid, about three trial centres
// half a step apart and moves the centre towards the smallest sum of squared mirrored
// differences; a parabola through the three sums gives the minimum and its mean error.
// Single precision throughout, on days after the base day Tb = T0 truncated. Every pass
// and the result go to the console and to the results log.
//
// Returned: tmin  the time of minimum; while there is none, the last time read from the
//                 file (it is the reading variable)
//           err   its mean error; 0 when no minimum was found
//
// Kwee, K. K. & van Woerden, H. 1956, Bull. Astron. Inst. Netherlands 12, 327.
void KWEE(double &tmin, float &err, rio::Where from = rio::Where::current());
