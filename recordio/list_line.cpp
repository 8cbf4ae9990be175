// A line of plain numbers read from memory; anything else is left to the general read.
#include "list_line.h"
#include "error_numbers.h"
#include "look_ahead.h"
#include "number_text.h"
#include <cstdio>

namespace rio::list_line {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Takes the line from the look-ahead on into u.ahead; false when it does not end within
// the room (its bytes are kept there all the same).
bool take_line(units::Unit &u) {
    int n = 0;
    u.ahead[n++] = static_cast<char>(u.cur);
    u.loaded = false;
    bool ended = false;
    while (n < units::AHEAD_MAX) {
        int c = getc_unlocked(u.fp);
        if (c == EOF)
            break;
        u.ahead[n++] = static_cast<char>(c);
        if (c == '\n' || c == '\r') {
            ended = true;
            break;
        }
    }
    u.ahead_len = n;
    u.ahead_pos = 0;
    return ended;
}

// The number at p as read_number reads it, when it is a plain one; moves p past it.
bool plain_number(const char *&p, NumberText &n) {
    n.negative = false;
    n.integer_digits = n.fraction_digits = 0;
    n.exponent = 0;
    if (*p == '+' || *p == '-')
        n.negative = *p++ == '-';
    while (is_digit(*p))
        if (!n.add_integer_digit(*p++))
            return false;
    if (*p == '.') {
        ++p;
        while (is_digit(*p))
            if (!n.add_fraction_digit(*p++))
                return false;
    }
    return n.integer_digits + n.fraction_digits > 0;
}

} // namespace

bool read(units::Unit &u, const Target *t, const Target *end) {
    if (!u.loaded || u.cur < 0 || u.ahead_pos != u.ahead_len)
        return false;
    for (const Target *i = t; i != end; ++i)
        if (i->kind == Kind::text)
            return false;
    bool ended = take_line(u);
    if (ended) {
        const char *p = u.ahead;
        const char *line_end = u.ahead + u.ahead_len - 1;
        for (; t != end; ++t) {
            while (is_blank(*p))
                ++p;
            NumberText n;
            if (p == line_end || !plain_number(p, n))
                break;
            const bool last = t + 1 == end;
            const bool separated =
                p == line_end || is_blank(*p) || (last && (*p == ',' || *p == '/'));
            if (!separated || n.to(*t) != ok)
                break;
        }
        if (t == end) {
            // the rest of the line is discarded: its end, with the byte after a CR
            if (*line_end == '\r')
                (void)getc_unlocked(u.fp);
            u.ahead_len = u.ahead_pos = 0;
            u.line_has_chars = false;
            u.in_col = 0;
            ++u.records;
            return true;
        }
    }
    u.ahead_pos = 0; // read again from the first character
    return false;
}

} // namespace rio::list_line
