// The reduction of one observed minimum in the compact edition: its O-C lines.
#pragma once
#include "lite/star.h"

namespace lite {

// Finds the epoch, Mcalc and O-C of one observed minimum and writes the O-C line (and,
// when q is not zero, the O-C2 line, or the message that no epoch reaches |O-C2| <= P/2)
// to the console and then to the results log.
//
// Given:    star          the ephemeris (P not zero)
//           Mobs          observed time of minimum
//           type          1 primary, 2 secondary, anything else undetermined
//           fromKeyboard  the minimum was typed (its secondary line shows E as a single)
// Returned: E, Mcalc, oc  the values of the last line written
//           formed        false when the ephemeris cannot number Mobs (epoch_count): the
//                         console has been told, no line written, and the visit ends
void reduce_minimum(const Star &star, const double &Mobs, const double &type,
                    const bool &fromKeyboard, double &E, double &Mcalc, double &oc, bool &formed);

} // namespace lite
