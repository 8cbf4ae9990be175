// Exact decimal rounding of doubles: the one place where the program's rounding rule
// (half away from zero, decided on the exact binary value) is carried out.
#pragma once

namespace rio {

// Room for the digits of round_digits in every case (309 integer digits of the largest
// double and the fraction positions allowed below).
constexpr int DIGITS_MAX = 1500;
constexpr int ROUND_POSITION_MAX = 1100;

// Given a finite a >= 0 and a decimal position r (-ROUND_POSITION_MAX <= r <=
// ROUND_POSITION_MAX; r > 0 counts places after the point, r < 0 places before it),
// writes the decimal digits of the integer round_half_away(a * 10^r) into digits, without
// leading zeros ("0" for zero), and returns their count.
int round_digits(double a, int r, char digits[DIGITS_MAX]);

// The same rounding as an integer, for the common case of 0 <= r <= 22 and a * 10^r below
// 2^52; returns false (and leaves n) outside it.
bool round_to_integer(double a, int r, unsigned long long &n);

// Given a finite a > 0, returns the number k with 10^(k-1) <= a < 10^k, decided exactly
// (k = 1 for [1, 10), 0 for [0.1, 1), negative below).
int decimal_exponent(double a);

} // namespace rio
