// Character sets of one byte a character, for records held in such a set and shown on, or
// typed at, a UTF-8 terminal.
#pragma once

namespace rio {

// A set whose bytes below 0xA0 are those of ASCII and the C1 controls, given by the code
// points of its bytes 0xA0 to 0xFF.
struct Charset {
    const char *name;
    char32_t upper[96];
};

// ISO 8859-2, Latin-2: the letters of the Central European languages.
extern const Charset iso_8859_2;

// The UTF-8 form of byte b of the set (1 to 3 bytes) into out; returns their number.
int utf8_of(const Charset &cs, unsigned char b, char *out);
// The byte of code point c in the set; -1 when the set has no such character.
int byte_of(const Charset &cs, char32_t c);

} // namespace rio
