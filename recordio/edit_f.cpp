// Fw.d output editing.
#include "decimal.h"
#include "field_edit.h"
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace rio {

namespace {

constexpr auto DIGIT_PAIRS = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = char('0' + i / 10);
        t[2 * i + 1] = char('0' + i % 10);
    }
    return t;
}();

// Writes the decimal digits of n > 0 so that they end just before end; returns their start.
char *digits_before(char *end, std::uint64_t n) {
    while (n >= 100) {
        std::uint64_t q = n / 100;
        auto pair = static_cast<unsigned>(n - q * 100) * 2;
        end -= 2;
        end[0] = DIGIT_PAIRS[pair];
        end[1] = DIGIT_PAIRS[pair + 1];
        n = q;
    }
    if (n >= 10) {
        end -= 2;
        end[0] = DIGIT_PAIRS[2 * n];
        end[1] = DIGIT_PAIRS[2 * n + 1];
    } else {
        *--end = static_cast<char>('0' + n);
    }
    return end;
}

constexpr std::uint64_t POW10[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000,
                                   10000000000000000,
                                   100000000000000000,
                                   1000000000000000000,
                                   10000000000000000000u};

// The digit count below looks up POW10[t] with t = floor(log10(2^bit_width)) of a 64-bit
// number, at most 19.
constexpr int POW10_COUNT = static_cast<int>(std::size(POW10));
static_assert(64 * 1233 >> 12 < POW10_COUNT);

// The common field: n > 0 is the value times 10^d (d < POW10_COUNT) with no digits beyond it.
// Writes the field straight from the right end; false when it does not fit (the caller
// then fills the asterisks).
bool fill_digits(std::uint64_t n, bool minus, int w, int d, char *out) {
    assert(d >= 0 && d < POW10_COUNT);
    const std::uint64_t whole = n / POW10[d];
    std::uint64_t fraction = n - whole * POW10[d];
    // digits of whole (none for 0): t is floor(log10(2^bit_width)), one short or exact
    const int t = static_cast<int>(std::bit_width(whole) * 1233 >> 12);
    const int int_digits = t + 1 - (whole < POW10[t]);
    int total = minus + int_digits + 1 + d;
    if (total > w)
        return false;
    char *q = out + w;
    int i = 0;
    for (; i + 2 <= d; i += 2) {
        std::uint64_t next = fraction / 100;
        auto pair = static_cast<unsigned>(fraction - next * 100) * 2;
        q -= 2;
        q[0] = DIGIT_PAIRS[pair];
        q[1] = DIGIT_PAIRS[pair + 1];
        fraction = next;
    }
    if (i < d)
        *--q = static_cast<char>('0' + fraction);
    *--q = '.';
    if (whole != 0)
        q = digits_before(q, whole);
    else if (total < w)
        *--q = '0';
    if (minus)
        *--q = '-';
    while (q > out)
        *--q = ' ';
    return true;
}

} // namespace

void edit_f(double x, int sig, int w, int d, int k, char *out) {
    if (!std::isfinite(x)) {
        edit_nonfinite(x, w, out);
        return;
    }
    double a = std::fabs(x);

    // The value is rounded once, at the field's last decimal or at the last significant
    // digit the value carries, whichever comes first; the field's places after that
    // point print as "0".
    int r = d + k; // the field's last decimal, as a place of a itself
    int zeros = 0;
    // The rounded value times 10^(d+k): its digits are [first, last), none for zero.
    char dg[DIGITS_MAX + 2 * FIELD_MAX]; // zeros <= d + w below
    char *const last = dg + sizeof dg;
    char *first = last;
    if (a != 0) {
        // a < 2^e2, so its decimal exponent is at most e2 * log10(2) + 1
        int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1022;
        int e10_max = e2 * 30103 / 100000 + 1;
        if (sig - e10_max < r) {
            int e10 = decimal_exponent(a);
            if (sig - e10 < r) {
                zeros = r - (sig - e10);
                r = sig - e10;
            }
        }
        if (zeros > d + w) { // the integer part alone is wider than the field
            std::memset(out, '*', w);
            return;
        }
        unsigned long long small = 0;
        if (round_to_integer(a, r, small)) {
            // the zeros after the value's last significant digit fit beside it in 64 bits
            if (d < POW10_COUNT && small != 0 && zeros < POW10_COUNT &&
                small <= UINT64_MAX / POW10[zeros] &&
                fill_digits(small * POW10[zeros], x < 0, w, d, out))
                return;
            if (small != 0) {
                for (int i = 0; i < zeros; ++i)
                    *--first = '0';
                first = digits_before(first, small);
            }
        } else if (r >= -ROUND_POSITION_MAX) { // far below the last place the value is zero
            char *at = last - DIGITS_MAX - zeros;
            int n = round_digits(a, r, at);
            if (n > 1 || at[0] != '0') {
                std::memset(at + n, '0', static_cast<std::size_t>(zeros));
                first = last - n - zeros;
                std::memmove(first, at, static_cast<std::size_t>(n + zeros));
            }
        }
    }
    const int len = static_cast<int>(last - first);

    // The last d digits are decimals.
    int int_digits = len > d ? len - d : 0;
    bool minus = x < 0 && len != 0;
    int total = minus + int_digits + 1 + d;
    if (total > w) {
        std::memset(out, '*', w);
        return;
    }
    bool lead_zero = int_digits == 0 && total < w;

    // The field from its right end: decimals, point, integer digits, sign, blanks.
    char *q = out + w;
    const char *s = last;
    int shown = len < d ? len : d;
    for (int i = 0; i < shown; ++i)
        *--q = *--s;
    for (int i = shown; i < d; ++i)
        *--q = '0';
    *--q = '.';
    for (int i = 0; i < int_digits; ++i)
        *--q = *--s;
    if (lead_zero)
        *--q = '0';
    if (minus)
        *--q = '-';
    while (q > out)
        *--q = ' ';
}

} // namespace rio
