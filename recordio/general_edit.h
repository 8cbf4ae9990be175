// Free-form editing of numbers: the general form of reals and the integer field.
#pragma once
#include <cstdint>

namespace rio {

constexpr int GENERAL_SINGLE_WIDTH = 15; // 6 significant digits, "E", 2 exponent digits
constexpr int GENERAL_DOUBLE_WIDTH = 25; // 15 significant digits, "D", 3 exponent digits
constexpr int INTEGER_WIDTH = 12;

// Edits x in the general form into out: 15 columns for a single (x holds the float value
// widened), 25 for a double. Returns the field width written; out is not terminated.
int edit_general(double x, bool single, char *out);

// Edits v right-justified into 12 columns, "-" when negative, no plus sign.
void edit_integer(std::int32_t v, char out[12]);

} // namespace rio
