// The reference ephemeris of --ephemeris: elements on the command line or a .cat file.
#include "sources.h"
#include "star/star.h"
#include <charconv>
#include <cmath>
#include <filesystem>

namespace ocfit {

namespace {

// from_chars takes no leading blanks and has to stop exactly at the end, so blanks on both sides
// go first. It reads the same under any locale, and isfinite turns away "inf" and "nan".
bool number(std::string s, double &x) {
    while (!s.empty() && s.front() == ' ')
        s.erase(0, 1);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    const char *b = s.data(), *e = s.data() + s.size();
    // from_chars accepts a minus sign but no plus.
    if (b != e && *b == '+')
        ++b;
    auto r = std::from_chars(b, e, x);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(x);
}

// "M0,P" or "M0,P,q"
bool elements_text(const std::string &text, Elements &e) {
    // Empty fields are kept, so "2450000," gives two fields and fails on the second, while a text
    // without a comma gives one and is left to be tried as a file.
    std::vector<std::string> f;
    std::size_t start = 0;
    while (true) {
        std::size_t k = text.find(',', start);
        f.push_back(text.substr(start, k == std::string::npos ? std::string::npos : k - start));
        if (k == std::string::npos)
            break;
        start = k + 1;
    }
    if (f.size() < 2 || f.size() > 3)
        return false;
    e.q = 0;
    return number(f[0], e.M0) && number(f[1], e.P) && (f.size() == 2 || number(f[2], e.q));
}

} // namespace

bool read_elements(const std::string &text, Elements &e, std::string &why) {
    if (elements_text(text, e)) {
        // Tested only once the text has parsed, so that "2450000,0" is told as a bad period and
        // not as a file that cannot be read.
        if (!(e.P > 0)) {
            why = "the period of --ephemeris must be positive";
            return false;
        }
        e.name =
            "M0 = " + text.substr(0, text.find(',')) + ", P = " + text.substr(text.find(',') + 1);
        return true;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(text, ec)) {
        why = "--ephemeris needs M0,P[,q] or an ephemeris file (.cat): cannot read " + text;
        return false;
    }
    Ephemeris star;
    if (!read_ephemeris_file(text, star, why))
        return false;
    const std::string name = star_name(star);
    e.M0 = star.M0;
    e.P = star.P;
    e.q = 0;
    e.name =
        std::filesystem::path(text).filename().string() + (name.empty() ? "" : " (" + name + ")");
    return true;
}

} // namespace ocfit
