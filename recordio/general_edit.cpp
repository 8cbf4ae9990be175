// Free-form editing of reals in the general form.
#include "general_edit.h"
#include "decimal.h"
#include "field_edit.h"
#include <cmath>
#include <cstring>

namespace rio {

int edit_general(double x, bool single, char *out) {
    const int w = single ? GENERAL_SINGLE_WIDTH : GENERAL_DOUBLE_WIDTH;
    const int d = single ? 6 : 15; // significant digits
    const int e = single ? 2 : 3;  // exponent digits
    if (!std::isfinite(x)) {
        edit_nonfinite(x, w, out);
        return w;
    }
    double a = std::fabs(x);

    // Round to d significant digits; k digits stand before the point.
    char dg[DIGITS_MAX];
    int k = 0;
    if (a == 0) {
        std::memset(dg, '0', d);
    } else {
        k = decimal_exponent(a);
        if (round_digits(a, d - k, dg) > d)
            ++k; // rounded up to the next power of ten: 1 and zeros
    }
    bool minus = x < 0;

    char *q = out;
    if (k >= 0 && k <= d) {
        // Fixed form: the digits and the point right-justified before e + 2 blanks.
        int field = w - (e + 2);
        int total = minus + d + 1 + (k == 0);
        std::memset(q, ' ', field - total);
        q += field - total;
        if (minus)
            *q++ = '-';
        if (k == 0)
            *q++ = '0';
        std::memcpy(q, dg, k);
        q += k;
        *q++ = '.';
        std::memcpy(q, dg + k, d - k);
        q += d - k;
        std::memset(q, ' ', e + 2);
        return w;
    }

    // Exponent form: 0.ddd, the letter, the sign and e digits of k.
    int ka = k < 0 ? -k : k;
    if (ka >= (single ? 100 : 1000)) {
        std::memset(out, '*', w);
        return w;
    }
    int total = minus + 2 + d + 2 + e;
    std::memset(q, ' ', w - total);
    q += w - total;
    if (minus)
        *q++ = '-';
    *q++ = '0';
    *q++ = '.';
    std::memcpy(q, dg, d);
    q += d;
    *q++ = single ? 'E' : 'D';
    *q++ = k < 0 ? '-' : '+';
    for (int i = e - 1; i >= 0; --i) {
        q[i] = char('0' + ka % 10);
        ka /= 10;
    }
    return w;
}

} // namespace rio
