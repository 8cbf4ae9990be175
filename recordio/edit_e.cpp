// Ew.d output editing with a scale factor.
#include "decimal.h"
#include "field_edit.h"
#include <cmath>
#include <cstring>

namespace rio {

void edit_e(double x, int sig, int w, int d, int k, char *out) {
    if (!std::isfinite(x)) {
        edit_nonfinite(x, w, out);
        return;
    }
    double a = std::fabs(x);

    // Significant digits shown: k before the point and d - k + 1 after it, or, for k <= 0,
    // d + k after -k zeros; those beyond what the value carries print as "0".
    int shown = k > 0 ? d + 1 : d + k;
    int m = shown < sig ? shown : sig;
    char dg[DIGITS_MAX];
    int e10 = 0;
    if (a == 0) {
        std::memset(dg, '0', m);
    } else {
        e10 = decimal_exponent(a);
        int n = round_digits(a, m - e10, dg);
        if (n > m)
            ++e10; // rounded up to the next power of ten: 1 and zeros
    }
    int expo = a == 0 ? 0 : e10 - k;

    int mlen = k > 0 ? shown + 1 : d + 1; // mantissa with its point
    int alen = expo >= -999 && expo <= 999 ? 4 : 0;
    bool minus = x < 0;
    int total = minus + mlen + alen;
    if (alen == 0 || total > w) {
        std::memset(out, '*', w);
        return;
    }
    bool lead_zero = k <= 0 && total < w;
    total += lead_zero;

    char *q = out + w - total;
    std::memset(out, ' ', w - total);
    if (minus)
        *q++ = '-';
    if (lead_zero)
        *q++ = '0';
    auto digit = [&](int i) { return i < m ? dg[i] : '0'; };
    if (k > 0) {
        for (int i = 0; i < k; ++i)
            *q++ = digit(i);
        *q++ = '.';
        for (int i = k; i < shown; ++i)
            *q++ = digit(i);
    } else {
        *q++ = '.';
        for (int i = 0; i < -k; ++i)
            *q++ = '0';
        for (int i = 0; i < shown; ++i)
            *q++ = digit(i);
    }
    int ea = expo < 0 ? -expo : expo;
    if (ea <= 99) {
        *q++ = 'E';
        *q++ = expo < 0 ? '-' : '+';
    } else {
        *q++ = expo < 0 ? '-' : '+';
        *q++ = char('0' + ea / 100);
    }
    *q++ = char('0' + ea / 10 % 10);
    *q++ = char('0' + ea % 10);
}

} // namespace rio
