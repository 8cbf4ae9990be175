// Iw input conversion.
#include "error_numbers.h"
#include "field_read.h"

namespace rio {

int read_int(const char *field, int w, std::int32_t &v) {
    bool minus = false, sign = false;
    int digits = 0;
    std::int64_t m = 0;
    for (int i = 0; i < w; ++i) {
        char c = field[i];
        if (c == ' ')
            continue; // blanks are ignored anywhere
        if ((c == '+' || c == '-') && !sign && digits == 0) {
            sign = true;
            minus = c == '-';
            continue;
        }
        if (c < '0' || c > '9')
            return bad_number; // a point included
        if (++digits > 30)
            return bad_number;
        if (m <= INT32_MAX + std::int64_t(1))
            m = m * 10 + (c - '0'); // beyond the range it only has to stay beyond
    }
    if (minus)
        m = -m;
    if (m < INT32_MIN || m > INT32_MAX)
        return integer_range;
    v = std::int32_t(m);
    return ok;
}

} // namespace rio
