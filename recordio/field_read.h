// Fixed-column field readers: convert the w characters of an input field. Each returns
// 0 or an error number (bad_number, integer_range).
#pragma once
#include <cstdint>

namespace rio {

// Fw.d and Ew.d input with scale factor k: blanks ignored, all blank = 0; without a
// point the last d digits are decimals; k divides a value without exponent by 10^k.
int read_real(const char *field, int w, int d, int k, double &x);
int read_real(const char *field, int w, int d, int k, float &x);

// Fw.d / Ew.d input into a 32-bit integer target: the value truncated toward zero.
int read_real(const char *field, int w, int d, int k, std::int32_t &v);

// Iw input: blanks ignored, all blank = 0, an optional sign and digits only.
int read_int(const char *field, int w, std::int32_t &v);

} // namespace rio
