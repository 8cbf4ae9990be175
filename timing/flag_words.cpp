/*
 * Spells out the warning bits that are set, lowest first.
 */
#include "minimum.h"

namespace timing {

std::string flag_words(unsigned flags) {
    // Entry k must match the Flag of value 1 << k: 9 gives asymmetric+partial.
    static const char *const words[] = {"asymmetric", "trend", "gap", "partial", "few-points"};
    std::string s;
    for (unsigned k = 0; k < 5; ++k)
        if (flags & (1u << k)) {
            if (!s.empty())
                s += '+';
            s += words[k];
        }
    return s.empty() ? "-" : s;
}

} // namespace timing
