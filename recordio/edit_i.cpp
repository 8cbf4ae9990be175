// Iw output editing.
#include "field_edit.h"
#include <cstring>

namespace rio {

void edit_i(std::int32_t v, int w, char *out) {
    char buf[12];
    int n = 0;
    // Digits from the right; the magnitude in 64 bits so that INT32_MIN has one.
    std::int64_t m = v < 0 ? -std::int64_t(v) : v;
    do {
        buf[11 - n++] = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (v < 0)
        buf[11 - n++] = '-';
    if (n > w) {
        std::memset(out, '*', w);
        return;
    }
    std::memset(out, ' ', w - n);
    std::memcpy(out + w - n, buf + 12 - n, n);
}

} // namespace rio
