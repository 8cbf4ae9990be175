// Fw.d and Ew.d input conversion.
#include "aint.h"
#include "error_numbers.h"
#include "field_read.h"
#include <charconv>
#include <cmath>
#include <system_error>

namespace rio {

namespace {

constexpr int DIGIT_STRING_MAX = 30;
constexpr int EXPONENT_LIMIT = 100000; // far beyond every double: larger ones saturate

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The field's number as text for from_chars ("-123e-4"), blanks dropped; returns 0 or
// bad_number.
int scan(const char *field, int w, int d, int k, char *text, int &len) {
    char s[1000];
    int n = 0;
    for (int i = 0; i < w && n < int(sizeof s); ++i)
        if (field[i] != ' ')
            s[n++] = field[i];

    int p = 0;
    len = 0;
    if (p < n && (s[p] == '+' || s[p] == '-')) {
        if (s[p] == '-')
            text[len++] = '-';
        ++p;
    }
    int first = len;
    int first_digit = p;
    int run = 0;
    while (p < n && is_digit(s[p])) {
        if (++run > DIGIT_STRING_MAX)
            return bad_number;
        if (len > first || s[p] != '0') // leading zeros add nothing
            text[len++] = s[p];
        ++p;
    }
    bool point = false;
    int frac = 0;
    if (p < n && s[p] == '.') {
        point = true;
        ++p;
        run = 0;
        while (p < n && is_digit(s[p])) {
            if (++run > DIGIT_STRING_MAX)
                return bad_number;
            if (len > first || s[p] != '0')
                text[len++] = s[p];
            ++frac; // a dropped leading zero still counts as a place
            ++p;
        }
    }
    bool has_exp = false;
    int expo = 0;
    int mantissa_digits = p - first_digit - point;
    if (p < n) {
        if (mantissa_digits == 0)
            return bad_number; // an exponent needs a mantissa
        // The exponent: a letter and an optionally signed integer, or a signed integer.
        char c = s[p];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd')
            ++p;
        else if (c != '+' && c != '-')
            return bad_number;
        bool minus = false;
        if (p < n && (s[p] == '+' || s[p] == '-'))
            minus = s[p++] == '-';
        run = 0;
        while (p < n && is_digit(s[p])) {
            if (++run > DIGIT_STRING_MAX)
                return bad_number;
            if (expo < EXPONENT_LIMIT)
                expo = expo * 10 + (s[p] - '0');
            ++p;
        }
        if (run == 0 || p < n)
            return bad_number;
        if (minus)
            expo = -expo;
        has_exp = true;
    }
    if (len == first) {
        len = 0; // no digit or only zeros: zero
        text[len++] = '0';
        return ok;
    }
    // Without a point the last d digits are decimals; the scale factor divides a value
    // without exponent by 10^k.
    if (!point)
        frac = d;
    expo -= frac;
    if (!has_exp)
        expo -= k;
    text[len] = 'e';
    auto res = std::to_chars(text + len + 1, text + len + 13, expo);
    len = int(res.ptr - text);
    return ok;
}

template <class T> int convert(const char *field, int w, int d, int k, T &x) {
    char text[2 * DIGIT_STRING_MAX + 16];
    int len;
    int err = scan(field, w, d, k, text, len);
    if (err)
        return err;
    T v{};
    auto res = std::from_chars(text, text + len, v, std::chars_format::scientific);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the range: the nearest value is an infinity or a zero.
        bool minus = text[0] == '-';
        int digits = 0;
        while (text[minus + digits] != 'e')
            ++digits;
        int expo = 0;
        std::from_chars(text + minus + digits + 1, text + len, expo);
        bool big = digits + expo > 0;
        v = big ? T(HUGE_VAL) : T(0);
        if (minus)
            v = -v;
    }
    x = v;
    return ok;
}

} // namespace

int read_real(const char *field, int w, int d, int k, double &x) {
    return convert(field, w, d, k, x);
}

int read_real(const char *field, int w, int d, int k, float &x) {
    return convert(field, w, d, k, x);
}

int read_real(const char *field, int w, int d, int k, std::int32_t &v) {
    double x;
    int err = convert(field, w, d, k, x);
    if (err)
        return err;
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return integer_range;
    v = INT32(x);
    return ok;
}

} // namespace rio
