// Numbers of the tables: decimal points, no exponents; texts quoted where CSV needs it.
#pragma once
#include <string>

namespace plot {

// x with the given decimals ("nan" never: a value that is not finite gives an empty field).
std::string fixed(double x, int decimals);
// A number with sig significant digits, in plain or exponent form (for legends only).
std::string short_number(double x, int sig);
// A CSV field in UTF-8, control characters as blanks: quoted when it holds a comma or a
// quote.
std::string csv_text(const std::string &s);

} // namespace plot
