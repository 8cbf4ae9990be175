// Aw output editing.
#include "field_edit.h"
#include <cstring>

namespace rio {

// Fills exactly w characters of out, the text right-justified.
void edit_a(const char *s, int len, int w, char *out) {
    if (w > len) {
        std::memset(out, ' ', w - len);
        std::memcpy(out + w - len, s, len);
    } else {
        // The leftmost characters stay: ABCDE with w = 3 gives ABC.
        std::memcpy(out, s, w);
    }
}

} // namespace rio
