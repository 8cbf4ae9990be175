// The one character of look-ahead of an input unit, inline for the free-form reads that
// step through every character: the common character costs a buffered byte and a test.
// Internal to the record layer; record_in.cpp has the rest.
#pragma once
#include "record.h"
#include "units.h"
#include <cstdio>

namespace rio::rec {

// Loads a byte that is no plain character: a line end, the end of the file, a control
// character.
void load_other(units::Unit &u, int c);
// Steps over the line end that is the current character.
void step_line_end(units::Unit &u);

// The next byte: first the bytes taken ahead, then the file's.
[[gnu::always_inline]] inline int next_byte(units::Unit &u) {
    if (u.ahead_pos < u.ahead_len)
        return static_cast<unsigned char>(u.ahead[u.ahead_pos++]);
    // the program reads from one thread: the stream needs no lock
    return getc_unlocked(u.fp);
}

[[gnu::always_inline]] inline void load(units::Unit &u) {
    int c = next_byte(u);
    if (c > '\r') {
        u.cur = c;
        u.loaded = true;
        u.loaded_raw = 1;
        u.after_cr = false;
        u.line_has_chars = true;
        return;
    }
    load_other(u, c);
}

[[gnu::always_inline]] inline int peek(units::Unit &u) {
    if (!u.loaded)
        load(u);
    return u.cur;
}

[[gnu::always_inline]] inline void advance(units::Unit &u) {
    if (!u.loaded)
        load(u);
    if (u.cur >= 0) {
        ++u.in_col;
        u.loaded = false;
    } else if (u.cur == LINE_END) {
        step_line_end(u);
    }
}

} // namespace rio::rec
