// The menu choices of the compact edition. Each writes its records, reads its answers
// and returns to the menu head.
#pragma once
#include "lite/star.h"

namespace lite {

void choice_ephemeris(Star &star, Values &v);          // 1: from a file or the keyboard
void choice_date_to_jd(Values &v);                     // 2: calendar date to JD
void choice_jd_to_date(Values &v);                     // 3: JD to calendar date
void choice_mcalc(const Star &star, Values &v);        // 4: Mcalc for a given epoch
void choice_oc(const Star &star, Values &v);           // 5: O-C of observed minima
void choice_minima_jd(const Star &star, Values &v);    // 6: coming minima as Julian Dates
void choice_minima_dates(const Star &star, Values &v); // 7: coming minima as calendar dates

} // namespace lite
