/*
 * Admits non-empty names made of bytes 33 to 126 without commas.
 */
#include "names.h"

namespace minima {

bool clean_name(std::string_view s) {
    for (unsigned char ch : s)
        if (ch <= ' ' || ch >= 127 || ch == ',')
            return false;
    return !s.empty();
}

} // namespace minima
