// The lines typed at the terminal, handed to the console input unit one at a time; on a
// UTF-8 terminal converted into the records' character set first, so that a text answer
// keeps one byte a letter and its cuts count letters.
#include "typed_lines.h"
#include "answer.h"
#include "charset.h"
#include "console.h"
#include "line_editor.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/types.h>

namespace rio::typed_lines {
namespace {

bool with_editor = false;
std::string line;       // the last line typed, as it is handed on
std::size_t handed = 0; // how much of it the stream has handed on
char *raw = nullptr;    // the line read without the line editor
std::size_t raw_cap = 0;

// One line from the terminal, its LF included; false at the end of the input.
bool get(std::string &out) {
    if (with_editor) {
        int count = 0;
        const char *l = line_editor::get_line(console::take_prompt(), count);
        if (!l)
            return false;
        out.assign(l, static_cast<std::size_t>(count));
        return true;
    }
    ssize_t n = getline(&raw, &raw_cap, stdin);
    if (n <= 0)
        return false;
    out.assign(raw, static_cast<std::size_t>(n));
    return true;
}

// The UTF-8 sequence at s[i] as a code point; its length, or 0 when it is malformed
// (cut short, overlong, a surrogate, beyond U+10FFFF).
int decode(const std::string &s, std::size_t i, char32_t &c) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80                ? 1
              : b >= 0xC2 && b < 0xE0 ? 2
              : b >= 0xE0 && b < 0xF0 ? 3
              : b >= 0xF0 && b < 0xF5 ? 4
                                      : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size())
        return 0;
    c = len == 1 ? b : b & (0x3F >> (len - 1));
    for (int k = 1; k < len; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((t & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[len] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
        return 0;
    return len;
}

// Converts the typed UTF-8 line into cs; false, with the reason in why, when it holds a
// character that cs has not or is no UTF-8.
bool convert(const Charset &cs, std::string &l, char *why, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < l.size();) {
        char32_t c = 0;
        int len = decode(l, i, c);
        if (len == 0) {
            std::snprintf(why, size,
                          "Refused: the line typed is not UTF-8, as the terminal's locale says");
            return false;
        }
        int b = byte_of(cs, c);
        if (b < 0) {
            std::snprintf(why, size, "Refused: the character \"%.*s\" (U+%04X) is not in %s", len,
                          l.data() + i, static_cast<unsigned>(c), cs.name);
            return false;
        }
        out += static_cast<char>(b);
        i += static_cast<std::size_t>(len);
    }
    l = out;
    return true;
}

ssize_t read_lines(void *, char *buf, std::size_t size) {
    while (handed == line.size()) {
        handed = 0;
        if (!get(line)) {
            line.clear();
            return 0; // the end of the input
        }
        console::line_typed(line.back() == '\n');
        const Charset *cs = console::charset();
        char why[200];
        if (cs && console::typing_utf8() && !convert(*cs, line, why, sizeof why)) {
            answer::refuse(why, "Type the answer again without it.");
            line.clear();
        }
    }
    std::size_t n = line.size() - handed < size ? line.size() - handed : size;
    line.copy(buf, n, handed);
    handed += n;
    return static_cast<ssize_t>(n);
}

} // namespace

std::FILE *open(bool editing) {
    with_editor = editing;
    cookie_io_functions_t io{read_lines, nullptr, nullptr, nullptr};
    return fopencookie(nullptr, "r", io);
}

} // namespace rio::typed_lines
