// Any text on its way into a gnuplot script: the literal stays one single-quoted string,
// the comment one line, the file stem a plain name, all in valid UTF-8.
#include "fuzz_support.h"
#include "gnuplot/gnuplot.h"
#include <string>

namespace {

bool valid_utf8(const std::string &s) {
    return gnuplot::to_utf8(s) == s;
}

bool has_control(const std::string &s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        // C1 in UTF-8
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);

    std::string u = gnuplot::to_utf8(text);
    if (!valid_utf8(u))
        fuzz::fail("to_utf8 gave a text that is not UTF-8", u);

    // one string: quotes come in pairs inside, the literal's own at its ends
    std::string l = gnuplot::literal(text);
    if (l.size() < 2 || l.front() != '\'' || l.back() != '\'' || has_control(l) || !valid_utf8(l))
        fuzz::fail("a literal that is no single clean string", l);
    for (std::size_t i = 1; i + 1 < l.size(); ++i)
        if (l[i] == '\'' && l[++i] != '\'')
            fuzz::fail("a quote that ends the literal early", l);

    std::string c = gnuplot::comment(text);
    if (has_control(c) || c.find('\\') != std::string::npos || !valid_utf8(c))
        fuzz::fail("a comment that could leave its line", c);

    std::string p = gnuplot::printable(text);
    if (has_control(p) || !valid_utf8(p))
        fuzz::fail("a printable text with a control character", p);

    std::string stem = gnuplot::file_stem(text);
    if (stem.empty() || stem.front() == '-' || stem.back() == '-' ||
        stem.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_+") != std::string::npos)
        fuzz::fail("a file stem that is not a plain name", stem);

    // the prefix check refuses every name that gnuplot could take for a pipe
    if (gnuplot::output_name_fault(text).empty()) {
        std::size_t slash = text.rfind('/');
        std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
        for (char ch : text)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
                fuzz::fail("a control character let through", text);
        if (!last.empty() && (last[0] == '|' || last[0] == '<'))
            fuzz::fail("a pipe let through", text);
    }
    return 0;
}
