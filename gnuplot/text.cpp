// Texts on their way into a gnuplot script: UTF-8, and no character that could end the
// string or the line it stands in.
#include "gnuplot.h"
#include <cstdint>
#include <iconv.h>

namespace gnuplot {

namespace {

// The length of the UTF-8 sequence at i, 0 when there is none (overlong forms,
// surrogates and code points past U+10FFFF are none).
std::size_t sequence_at(std::string_view s, std::size_t i, std::uint32_t &code) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 0xC5 >> 5 is 6, so two bytes. A continuation byte such as
    // 0x82 matches none of the cases and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    // Drops the length bits of the first byte; each following byte then adds six bits. For C5 82,
    // 0xC5 & 0x1F is 5, and 5 << 6 | 2 is 0x142.
    code = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t >> 6) != 2)
            return 0;
        code = code << 6 | (t & 0x3F);
    }
    // The smallest code that needs each length, indexed by n. C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

bool valid_utf8(std::string_view s) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = sequence_at(s, i, code);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

bool is_control(std::uint32_t code) {
    // Tested on code points, not bytes: 0x80 to 0x9F also occur as continuation bytes inside
    // ordinary letters.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Every control character as a blank, each character through keep.
template <typename Keep> std::string cleaned(std::string_view text, Keep keep) {
    // The loop relies on to_utf8 returning valid UTF-8: a length of 0 from sequence_at would leave
    // i where it is and never end. Since keep sees whole characters, it can compare them with a
    // quote or a backslash.
    std::string u = to_utf8(text), out;
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < u.size();) {
        std::size_t n = sequence_at(u, i, code);
        if (is_control(code))
            out += ' ';
        else
            keep(out, std::string_view(u).substr(i, n));
        i += n;
    }
    return out;
}

// The base letters of the letters of ISO 8859-2, by code point.
struct Base {
    std::uint32_t code;
    const char *base;
};
// Capitals and small letters both map to lower case, so file_stem needs no case step for them.
// base_of searches from the front, so the order does not matter.
constexpr Base BASES[] = {
    {0xC1, "a"},  {0xC2, "a"},  {0xC4, "a"},  {0xC7, "c"},  {0xC9, "e"},  {0xCB, "e"},
    {0xCD, "i"},  {0xCE, "i"},  {0xD3, "o"},  {0xD4, "o"},  {0xD6, "o"},  {0xDA, "u"},
    {0xDC, "u"},  {0xDD, "y"},  {0xDF, "ss"}, {0xE1, "a"},  {0xE2, "a"},  {0xE4, "a"},
    {0xE7, "c"},  {0xE9, "e"},  {0xEB, "e"},  {0xED, "i"},  {0xEE, "i"},  {0xF3, "o"},
    {0xF4, "o"},  {0xF6, "o"},  {0xFA, "u"},  {0xFC, "u"},  {0xFD, "y"},  {0x102, "a"},
    {0x103, "a"}, {0x104, "a"}, {0x105, "a"}, {0x106, "c"}, {0x107, "c"}, {0x10C, "c"},
    {0x10D, "c"}, {0x10E, "d"}, {0x10F, "d"}, {0x110, "d"}, {0x111, "d"}, {0x118, "e"},
    {0x119, "e"}, {0x11A, "e"}, {0x11B, "e"}, {0x139, "l"}, {0x13A, "l"}, {0x13D, "l"},
    {0x13E, "l"}, {0x141, "l"}, {0x142, "l"}, {0x143, "n"}, {0x144, "n"}, {0x147, "n"},
    {0x148, "n"}, {0x150, "o"}, {0x151, "o"}, {0x154, "r"}, {0x155, "r"}, {0x158, "r"},
    {0x159, "r"}, {0x15A, "s"}, {0x15B, "s"}, {0x15E, "s"}, {0x15F, "s"}, {0x160, "s"},
    {0x161, "s"}, {0x162, "t"}, {0x163, "t"}, {0x164, "t"}, {0x165, "t"}, {0x16E, "u"},
    {0x16F, "u"}, {0x170, "u"}, {0x171, "u"}, {0x179, "z"}, {0x17A, "z"}, {0x17B, "z"},
    {0x17C, "z"}, {0x17D, "z"}, {0x17E, "z"},
};

const char *base_of(std::uint32_t code) {
    for (const Base &b : BASES)
        if (b.code == code)
            return b.base;
    return nullptr;
}

} // namespace

std::string to_utf8(std::string_view text) {
    // The choice is made for the whole text: a single invalid byte makes all of it ISO 8859-2,
    // including parts that would be valid UTF-8 by themselves.
    if (valid_utf8(text))
        return std::string(text);
    std::string out;
    iconv_t cd = iconv_open("UTF-8", "ISO-8859-2");
    if (cd == iconv_t(-1)) {
        // without the conversion tables: the letters beyond ASCII are lost, nothing else
        for (char c : text)
            out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return out;
    }
    std::string in(text);
    out.resize(in.size() * 2); // no character of ISO 8859-2 takes more than two bytes
    // iconv moves both pointers and counts both sizes down, so room ends as the unused space. For
    // 'a' and the byte 0xE6, out has 4 bytes, 3 are filled, and the resize below cuts off 1.
    char *from = in.data(), *to = out.data();
    std::size_t left = in.size(), room = out.size();
    iconv(cd, &from, &left, &to, &room);
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

std::string printable(std::string_view text) {
    return cleaned(text, [](std::string &out, std::string_view c) { out += c; });
}

std::string literal(std::string_view text) {
    // a single-quoted gnuplot string knows one escape: '' for '
    return "'" +
           cleaned(text, [](std::string &out,
                            std::string_view c) { out += c == "'" ? std::string_view("''") : c; }) +
           "'";
}

std::string literal_lines(const std::vector<std::string> &lines) {
    std::string s;
    // Each literal has at least its two quotes, so s is empty only before the first line. The line
    // break stands in double quotes because a single-quoted string would keep \n as two
    // characters.
    for (const std::string &line : lines)
        s += (s.empty() ? "" : ".\"\\n\".") + literal(line);
    return s.empty() ? "''" : s;
}

std::string comment(std::string_view text) {
    return cleaned(text, [](std::string &out, std::string_view c) {
        out += c == "\\" ? std::string_view("/") : c;
    });
}

std::string file_literal(std::string_view path) {
    // Dropping the directory fits run, which starts gnuplot in the script's own directory.
    std::size_t slash = path.rfind('/');
    return literal("./" +
                   std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
}

// Blanks and hyphens give one '-' per run and none at the start: "  V505 - Sgr" becomes
// "v505-sgr". Other characters, '/' and '.' among them, are dropped, so a stem cannot lead into
// another directory.
std::string file_stem(std::string_view name) {
    std::string u = to_utf8(name), s;
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < u.size();) {
        std::size_t n = sequence_at(u, i, code);
        i += n;
        if (code >= 'A' && code <= 'Z')
            s += char(code - 'A' + 'a');
        else if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || code == '_' ||
                 code == '+')
            s += char(code);
        else if (const char *b = base_of(code))
            s += b;
        else if ((code == ' ' || code == '-') && !s.empty() && s.back() != '-')
            s += '-';
    }
    // A name padded with blanks would otherwise end in a hyphen: "KO Aql  " gives "ko-aql".
    while (!s.empty() && s.back() == '-')
        s.pop_back();
    return s.empty() ? "star" : s;
}

} // namespace gnuplot
