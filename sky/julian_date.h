// Julian Dates in two parts, as ERFA keeps them: a whole day and a fraction, so that the
// microseconds survive from the text read to the digits written (one double near JD 2.4e6
// has steps of 40 microseconds).
#pragma once
#include <string>
#include <string_view>

namespace sky {

struct JulianDate {
    double jd1 = 0; // whole days (or any part ERFA chooses to keep large)
    double jd2 = 0; // the rest, days
};

// Reads a decimal Julian Date, "2460512.43561": an optional '+', digits, an optional point
// and decimals, an optional exponent (e, E, d or D, "2.46051243561e6"). The digits before
// the point (after the exponent has moved it; at most nine, leading zeros aside) become
// jd1 exactly, those after it jd2 (correctly rounded). Returns false for any other text.
bool parse_julian_date(std::string_view text, JulianDate &jd);

// The same date with jd1 whole and 0 <= jd2 < 1.
JulianDate normalized(const JulianDate &jd);

// The date with `decimals` decimals of the day (0 to 12), rounded half up on the fraction.
std::string format_julian_date(const JulianDate &jd, int decimals);

// a - b in seconds, formed part by part.
double seconds_between(const JulianDate &a, const JulianDate &b);

// The date moved by s seconds (onto the small part).
JulianDate plus_seconds(const JulianDate &jd, double s);

} // namespace sky
