// Fw.d output editing.
#include "decimal.h"
#include "field_edit.h"
#include <cmath>
#include <cstring>

namespace rio {

void edit_f(double x, int sig, int w, int d, int k, char *out) {
    if (!std::isfinite(x)) {
        edit_special(x, w, out);
        return;
    }
    double a = std::fabs(x);

    // The value is rounded once, at the field's last decimal or at the last significant
    // digit the value carries, whichever comes first; the field's places after that
    // point print as "0".
    int r = d + k; // the field's last decimal, as a place of a itself
    int zeros = 0;
    char dg[DIGITS_MAX];
    int n;
    if (a == 0) {
        dg[0] = '0';
        n = 1;
    } else {
        int e2;
        std::frexp(a, &e2); // a < 2^e2, so its decimal exponent is at most e2 * log10(2) + 1
        int e10_max = e2 * 30103 / 100000 + 1;
        if (sig - e10_max < r) {
            int e10 = decimal_exponent(a);
            if (sig - e10 < r) {
                zeros = r - (sig - e10);
                r = sig - e10;
            }
        }
        if (r < -ROUND_POSITION_MAX) {
            dg[0] = '0'; // far below the last place: the value rounds to zero
            n = 1;
            zeros = 0;
        } else {
            n = round_digits(a, r, dg);
        }
    }
    bool zero = n == 1 && dg[0] == '0';
    if (zero)
        zeros = 0;

    // The field's digit string is dg followed by the zeros, the last d of them decimals.
    int len = n + zeros;
    int int_digits = len > d ? len - d : 0;
    if (zero)
        int_digits = 0;
    bool minus = x < 0 && !zero;
    int total = minus + int_digits + 1 + d;
    if (total > w) {
        std::memset(out, '*', w);
        return;
    }
    bool lead_zero = int_digits == 0 && total < w;
    total += lead_zero;

    // Digit p places from the right end of the digit string.
    auto digit = [&](int p) { return p < zeros || p >= len ? '0' : dg[n - 1 - (p - zeros)]; };
    char *q = out + w;
    for (int p = 0; p < d; ++p)
        *--q = digit(p);
    *--q = '.';
    for (int p = d; p < d + int_digits; ++p)
        *--q = digit(p);
    if (lead_zero)
        *--q = '0';
    if (minus)
        *--q = '-';
    std::memset(out, ' ', w - total);
}

} // namespace rio
