// Independent editing and reading of fixed-column fields and free-form numbers, for the
// fuzz targets to hold the record layer against. Digits come from the exact decimal
// expansion of the double (glibc's printf prints it whole), rounded half away from zero by
// looking at the first dropped digit, which the exact expansion makes a sound test.
#pragma once
#include <string>

namespace oracle {

// Fw.d of x * 10^scale with at most sig significant digits from the value (7 single, 16
// double, 99 for an integer item); w asterisks when it does not fit. x finite.
std::string edit_f(double x, int sig, int w, int d, int scale = 0);

// Ew.d with the scale factor 1P (one digit before the point, d after); x finite.
std::string edit_e1p(double x, int sig, int w, int d);

// Iw of the whole number v (given as a double that holds it exactly).
std::string edit_i(double v, int w);

// The free-form field of a real: 15 columns for a single, 25 for a double; x finite.
std::string general(double x, bool single);

// Fw.d input of a field of w characters (no scale factor): false when the field is not a
// number; otherwise x is the value, correctly rounded.
bool read_f(const char *field, int w, int d, double &x);

} // namespace oracle
