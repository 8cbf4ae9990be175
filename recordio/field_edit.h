// Fixed-column field editors: each fills a field of exactly w characters, or w asterisks
// when the value does not fit. Fields are not terminated.
#pragma once
#include "item.h"

namespace rio {

// Widest field a record format may give (w and d of every descriptor).
constexpr int FIELD_MAX = 999;

// Significant digits a value carries: 7 for a single, 16 for a double (and an integer
// taken as a real); further digits print as "0".
constexpr int significant_digits(Kind k) {
    return k == Kind::single ? 7 : 16;
}

// Fw.d with scale factor k (the value printed is x * 10^k); sig = significant_digits.
void edit_f(double x, int sig, int w, int d, int k, char *out);

// Ew.d with scale factor k; the caller has checked -d < k < d + 2.
void edit_e(double x, int sig, int w, int d, int k, char *out);

// Iw of an integer.
void edit_i(std::int32_t v, int w, char *out);

// Aw of a text of length len: right-justified when w > len, its first w characters
// when w < len.
void edit_a(const char *s, int len, int w, char *out);

// Edits one item under the data edit e into out (FIELD_MAX characters); w receives the
// field width. Returns 0, format_item_kind (a text under a numeric descriptor, a number
// under A) or format_syntax for A without width (the caller puts such texts itself).
struct DataEdit;
int edit_field(const DataEdit &e, const Item &item, char *out, int &w);

// A NaN or an infinity in a real field of w columns ("NaN", "Infinity", "-Inf", ...),
// right-justified, or asterisks.
void edit_nonfinite(double x, int w, char *out);

} // namespace rio
