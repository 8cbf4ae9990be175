/*
 * Turns numbers and text into strings for output; a value that is not finite becomes empty text in
 * fixed, but "nan" or "inf" in short_number.
 */
#include "numbers.h"
#include "gnuplot/gnuplot.h"
#include <charconv>
#include <cmath>
#include <cstdio>

namespace plot {

std::string fixed(double x, int decimals) {
    if (!std::isfinite(x))
        return {};
    // The largest double has 309 digits before the point; with sign and point that leaves room for
    // 89 decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    // -0.000 is 0
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string short_number(double x, int sig) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", sig, x);
    return buf;
}

std::string csv_text(const std::string &text) {
    // UTF-8 like the scripts that read the tables, and one line per row
    std::string s = gnuplot::printable(text);
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    // A quote inside is doubled: a"b becomes "a""b".
    for (char c : s)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

} // namespace plot
