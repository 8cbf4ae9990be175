// The current star of the compact edition and the values its dialogue keeps for the run.
#pragma once
#include "recordio/text.h"
#include <cstdint>

namespace lite {

// Only the name and the ephemeris: the compact edition has no catalogue values.
struct Star {
    rio::Text<12> name = rio::make_text<12>("star");
    double M0 = 0; // Julian Date of the minimum of epoch 0
    double P = 0;  // period, days
    double q = 0;  // quadratic term, days per epoch squared
};

// The answers and working values of choices 2 to 7. OMINUSC keeps them for the whole
// run, so an answer left empty (a lone comma or slash) keeps the value of the last visit.
struct Values {
    rio::Text<12> fileName =
        rio::make_text<12>(""); // ephemeris file (choice 1), observations (choice 5)
    std::int32_t year = 0, month = 0, day = 0;
    std::int32_t minute = 0; // whole minutes: a typed fraction is cut off
    double dayTyped = 0, dayFraction = 0, hour = 0, seconds = 0;
    double jd = 0, jdr = 0, T = 0;
    rio::Text<3> monthName = rio::make_text<3>("");
    double E = 0, Mcalc = 0;
    double Mobs = 0, oc = 0, type = 0, layout = 0;
};

} // namespace lite
