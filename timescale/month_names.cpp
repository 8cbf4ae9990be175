/*
 * Holds the month names; the blank entry 0 lets calendar numbers index the table directly and
 * serves numbers outside it.
 */
#include "timescale/month_names.h"

const rio::Text<3> MONTH_NAMES[13] = {
    {' ', ' ', ' '}, {'J', 'A', 'N'}, {'F', 'E', 'B'}, {'M', 'A', 'R'}, {'A', 'P', 'R'},
    {'M', 'A', 'Y'}, {'J', 'U', 'N'}, {'J', 'U', 'L'}, {'A', 'U', 'G'}, {'S', 'E', 'P'},
    {'O', 'C', 'T'}, {'N', 'O', 'V'}, {'D', 'E', 'C'},
};

const rio::Text<3> &month_name(std::int32_t m) {
    return MONTH_NAMES[m >= 1 && m <= 12 ? m : 0];
}
