// A decimal number as read: sign, digit strings and exponent, converted by correct
// rounding to the target's precision, or by truncation toward zero to an integer.
#pragma once
#include "item.h"
#include <cstdint>

namespace rio {

struct NumberText {
    static constexpr int MAX_DIGITS = 30; // per digit string; more is a malformed number

    bool negative = false;
    char digits[2 * MAX_DIGITS]; // the integer digits, then the fraction digits
    int integer_digits = 0;
    int fraction_digits = 0;
    long exponent = 0;

    bool add_integer_digit(char c);
    bool add_fraction_digit(char c);
    void add_exponent_digit(char c);

    // Each returns an error number (0 on success).
    int to_double(double &v) const;
    int to_float(float &v) const;
    int to_int32(std::int32_t &v) const;
    // Into a numeric target by its kind; a text target is left as it is.
    int to(const Target &t) const;
};

} // namespace rio
