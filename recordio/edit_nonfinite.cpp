// NaN and infinities in a real field.
#include "field_edit.h"
#include <cmath>
#include <cstring>

namespace rio {

// Picks the longest spelling that fits and pads it on the left: w = 8 gives Infinity, w = 5 two
// blanks and Inf, w = 2 asterisks.
void edit_nonfinite(double x, int w, char *out) {
    const char *s;
    if (std::isnan(x))
        s = "NaN";
    else if (x > 0)
        s = w >= 8 ? "Infinity" : "Inf";
    else
        s = w >= 9 ? "-Infinity" : "-Inf";
    int n = int(std::strlen(s));
    if (n > w) {
        std::memset(out, '*', w);
        return;
    }
    std::memset(out, ' ', w - n);
    std::memcpy(out + w - n, s, n);
}

} // namespace rio
