// Fw.d output editing.
#include "decimal.h"
#include "field_edit.h"
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rio {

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
    // The rounded value times 10^(d+k) as digits from the right: rev[0] is the last decimal.
    char rev[DIGITS_MAX + FIELD_MAX];
    int len = 0;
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
            if (small != 0) {
                for (; len < zeros; ++len)
                    rev[len] = '0';
                for (; small != 0; small /= 10)
                    rev[len++] = static_cast<char>('0' + small % 10);
            }
        } else if (r >= -ROUND_POSITION_MAX) { // far below the last place the value is zero
            char dg[DIGITS_MAX];
            int n = round_digits(a, r, dg);
            if (n > 1 || dg[0] != '0') {
                len = zeros;
                std::memset(rev, '0', static_cast<std::size_t>(zeros));
                for (int i = n - 1; i >= 0; --i)
                    rev[len++] = dg[i];
            }
        }
    }
    const bool zero = len == 0;

    // The last d digits are decimals.
    int int_digits = len > d ? len - d : 0;
    bool minus = x < 0 && !zero;
    int total = minus + int_digits + 1 + d;
    if (total > w) {
        std::memset(out, '*', w);
        return;
    }
    bool lead_zero = int_digits == 0 && total < w;
    total += lead_zero;

    char *q = out + w;
    for (int p = 0; p < d; ++p)
        *--q = p < len ? rev[p] : '0';
    *--q = '.';
    for (int p = d; p < d + int_digits; ++p)
        *--q = rev[p];
    if (lead_zero)
        *--q = '0';
    if (minus)
        *--q = '-';
    while (q > out)
        *--q = ' ';
}

} // namespace rio
