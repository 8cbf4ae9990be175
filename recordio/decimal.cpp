// Exact decimal rounding of doubles, half away from zero.
#include "decimal.h"
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace rio {

namespace {

// Number of binary places after the point in the exact value of a (0 for integers).
int fraction_bits(double a) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    int be = int(bits >> 52) & 0x7ff;
    int e;
    if (be == 0) {
        e = -1074;
    } else {
        m |= std::uint64_t(1) << 52;
        e = be - 1075;
    }
    if (m == 0)
        return 0;
    e += std::countr_zero(m);
    return e < 0 ? -e : 0;
}

// Adds one to the decimal digit string s[0..n) in place; returns true when it carries
// out of the first digit (the string was all nines and is now all zeros).
bool increment(char *s, int n) {
    for (int i = n - 1; i >= 0; --i) {
        if (s[i] != '9') {
            ++s[i];
            return false;
        }
        s[i] = '0';
    }
    return true;
}

// Copies the digits of s[0..n) (a point skipped) into digits without leading zeros.
int strip(const char *s, int n, char *digits) {
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] == '.')
            continue;
        if (k == 0 && s[i] == '0')
            continue;
        digits[k++] = s[i];
    }
    if (k == 0)
        digits[k++] = '0';
    return k;
}

constexpr double P10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int P10_COUNT = static_cast<int>(std::size(P10));
static_assert(P10_COUNT == 23); // the searches below stop at 10^22 and 10^-22
constexpr double TWO_52 = 4503599627370496.0;

// The common case without decimal strings: a * 10^r for r <= 22 (10^r an exact double)
// is hi + lo exactly (an error-free product), and below 2^52 hi keeps a fraction part, so
// the half is decided exactly on hi's fraction and lo.
bool round_small(double a, int r, std::uint64_t &n) {
    if (r < 0 || r >= P10_COUNT)
        return false;
    const double p = P10[r];
    const double hi = a * p;
    if (!(hi < TWO_52))
        return false;
    const double lo = std::fma(a, p, -hi);
    // 0 <= hi < 2^52: the conversion to an integer is its floor
    const std::int64_t whole_int = static_cast<std::int64_t>(hi);
    const double whole = static_cast<double>(whole_int);
    // (hi - whole) is exact; so is its difference from 0.5 wherever lo could change the sign
    const double above_half = ((hi - whole) - 0.5) + lo;
    n = static_cast<std::uint64_t>(whole_int) + (above_half >= 0 ? 1 : 0);
    return true;
}

int spell(std::uint64_t n, char *digits) {
    return static_cast<int>(std::to_chars(digits, digits + 24, n).ptr - digits);
}

// True when a * 10^j < 1 exactly (j <= 22).
bool below_one(double a, int j) {
    assert(j >= 0 && j < P10_COUNT);
    const double hi = a * P10[j];
    return hi < 1 || (hi == 1 && std::fma(a, P10[j], -1.0) < 0);
}

} // namespace

bool round_to_integer(double a, int r, unsigned long long &n) {
    std::uint64_t v = 0;
    if (!round_small(a, r, v))
        return false;
    n = v;
    return true;
}

int round_digits(double a, int r, char digits[DIGITS_MAX]) {
    assert(r >= -ROUND_POSITION_MAX && r <= ROUND_POSITION_MAX);
    std::uint64_t small = 0;
    if (round_small(a, r, small))
        return spell(small, digits);
    char buf[DIGITS_MAX + 16];
    char *first = buf + 1; // room for a carry
    if (r < 0) {
        // a * 10^r can only be halfway when a is an integer; for a non-integer, its integer
        // part rounds the same way (a halfway integer part goes up, as a does above it).
        auto res =
            std::to_chars(first, buf + sizeof buf, std::trunc(a), std::chars_format::fixed, 0);
        int n = int(res.ptr - first);
        int keep = n + r;
        if (keep < 0) {
            digits[0] = '0';
            return 1;
        }
        bool up = first[keep] >= '5';
        if (up && increment(first, keep)) {
            *--first = '1';
            ++keep;
        }
        return strip(first, keep, digits);
    }
    if (fraction_bits(a) <= r + 1) {
        // A tie is possible: r + 1 places hold the exact value, the last one decides.
        auto res = std::to_chars(first, buf + sizeof buf, a, std::chars_format::fixed, r + 1);
        int n = int(res.ptr - first) - 1;
        bool up = first[n] >= '5';
        if (r == 0)
            --n; // the point goes with the dropped digit
        if (up) {
            // Increment over the digits, stepping across the point.
            int i = n - 1;
            for (; i >= 0; --i) {
                if (first[i] == '.')
                    continue;
                if (first[i] != '9') {
                    ++first[i];
                    break;
                }
                first[i] = '0';
            }
            if (i < 0) {
                *--first = '1';
                ++n;
            }
        }
        return strip(first, n, digits);
    }
    // No tie exists: the nearest r places are the rounded value.
    auto res = std::to_chars(first, buf + sizeof buf, a, std::chars_format::fixed, r);
    return strip(first, int(res.ptr - first), digits);
}

int decimal_exponent(double a) {
    if (a < 1 && a >= 1e-22) {
        // 10^-j is no double, but a * 10^j is compared with 1 exactly
        int j = 1; // a * 10^22 >= 1 ends the search within the table
        while (below_one(a, j))
            ++j;
        return 1 - j;
    }
    if (a >= 1 && a < 1e22) {
        // The powers up to 10^22 are exact doubles: compare with them.
        int k = 1; // a < 10^22 ends the search within the table
        while (a >= P10[k]) {
            ++k;
            assert(k < P10_COUNT);
        }
        return k;
    }
    // 18 significant digits carry the exponent unless the rounding reached a power of ten;
    // then the exact expansion decides.
    char buf[DIGITS_MAX + 16];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 17);
    const char *e = static_cast<const char *>(std::memchr(buf, 'e', res.ptr - buf));
    if (std::memcmp(buf, "1.00000000000000000e", 20) == 0) {
        res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 1100);
        e = static_cast<const char *>(std::memchr(buf, 'e', res.ptr - buf));
    }
    int x = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, x);
    return x + 1;
}

} // namespace rio
