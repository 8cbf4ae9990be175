/*
 * Replaces control bytes one for one; bytes from 0x80 up pass unchanged.
 */
#include "printable.h"

namespace text {

std::string printable(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if ((unsigned char)c < 0x20 || c == 0x7f)
            c = '?';
    return out;
}

} // namespace text
