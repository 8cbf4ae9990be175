#include "names.h"

namespace minima {

std::string shown(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if ((unsigned char)c < 0x20 || c == 0x7f)
            c = '?';
    return out;
}

bool clean_name(std::string_view s) {
    for (unsigned char ch : s)
        if (ch <= ' ' || ch >= 127 || ch == ',')
            return false;
    return !s.empty();
}

} // namespace minima
