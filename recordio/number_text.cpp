#include "number_text.h"
#include "error_numbers.h"
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

namespace rio {
namespace {

constexpr long EXPONENT_CLAMP = 100000; // far beyond any double, and no overflow

// The number as "[-]digits.digitsE<exp>" for std::from_chars; returns its length.
int spell(const NumberText &n, char *out) {
    int len = 0;
    if (n.negative)
        out[len++] = '-';
    if (n.integer_digits == 0)
        out[len++] = '0';
    for (int i = 0; i < n.integer_digits; ++i)
        out[len++] = n.digits[i];
    out[len++] = '.';
    for (int i = 0; i < n.fraction_digits; ++i)
        out[len++] = n.digits[n.integer_digits + i];
    out[len++] = '0';
    out[len++] = 'e';
    return static_cast<int>(std::to_chars(out + len, out + len + 16, n.exponent).ptr - out);
}

bool all_zero(const NumberText &n) {
    for (int i = 0; i < n.integer_digits + n.fraction_digits; ++i)
        if (n.digits[i] != '0')
            return false;
    return true;
}

// Exact powers of ten of each type, for the one-rounding conversion below.
template <class T> struct Exact;
template <> struct Exact<double> {
    static constexpr std::uint64_t MANTISSA_MAX = std::uint64_t(1) << 53;
    static constexpr double P10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};
template <> struct Exact<float> {
    static constexpr std::uint64_t MANTISSA_MAX = std::uint64_t(1) << 24;
    static constexpr float P10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                    1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};

// The common number: its digits as an integer m and a power of ten p, both exact in T, so
// that m * 10^p (or m / 10^-p) is one correctly rounded operation. False when it is not.
template <class T> bool convert_exact(const NumberText &n, T &v) {
    const int count = n.integer_digits + n.fraction_digits;
    if (count > 19) // 19 digits always fit in 64 bits
        return false;
    std::uint64_t m = 0;
    for (int i = 0; i < count; ++i)
        m = m * 10 + static_cast<std::uint64_t>(n.digits[i] - '0');
    const long p = n.exponent - n.fraction_digits;
    constexpr long p_max = static_cast<long>(std::size(Exact<T>::P10)) - 1;
    if (m > Exact<T>::MANTISSA_MAX || p < -p_max || p > p_max)
        return false;
    T x = static_cast<T>(m);
    x = p < 0 ? x / Exact<T>::P10[-p] : x * Exact<T>::P10[p];
    v = n.negative ? -x : x;
    return true;
}

template <class T> int convert(const NumberText &n, T &v) {
    if (convert_exact(n, v))
        return ok;
    char text[2 * NumberText::MAX_DIGITS + 24];
    int len = spell(n, text);
    T x{};
    auto [end, ec] = std::from_chars(text, text + len, x);
    if (ec == std::errc::result_out_of_range) {
        // too small: zero; too large: no value of the type holds it
        long magnitude = n.exponent + n.integer_digits;
        if (all_zero(n) || magnitude < 0)
            x = n.negative ? -T(0) : T(0);
        else
            return bad_number;
    } else if (ec != std::errc()) {
        return bad_number;
    }
    v = x;
    return ok;
}

} // namespace

bool NumberText::add_integer_digit(char c) {
    if (integer_digits >= MAX_DIGITS)
        return false;
    digits[integer_digits++] = c;
    return true;
}

bool NumberText::add_fraction_digit(char c) {
    if (fraction_digits >= MAX_DIGITS)
        return false;
    digits[integer_digits + fraction_digits++] = c;
    return true;
}

void NumberText::add_exponent_digit(char c) {
    if (exponent < EXPONENT_CLAMP)
        exponent = exponent * 10 + (c - '0');
}

int NumberText::to_double(double &v) const {
    return convert(*this, v);
}

int NumberText::to_float(float &v) const {
    return convert(*this, v);
}

int NumberText::to_int32(std::int32_t &v) const {
    double x = 0;
    if (int err = convert(*this, x))
        return err == bad_number ? integer_range : err;
    x = std::trunc(x);
    if (!(x >= -2147483648.0 && x <= 2147483647.0))
        return integer_range;
    v = static_cast<std::int32_t>(x);
    return ok;
}

int NumberText::to(const Target &t) const {
    switch (t.kind) {
    case Kind::int32:
        return to_int32(*static_cast<std::int32_t *>(t.p));
    case Kind::single:
        return to_float(*static_cast<float *>(t.p));
    case Kind::real:
        return to_double(*static_cast<double *>(t.p));
    case Kind::text:
        break;
    }
    return ok;
}

} // namespace rio
