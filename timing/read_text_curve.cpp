/*
 * Turns text lines into a curve, one line at a time: numbers splits a line into values, and
 * read_text_curve stores it as a point or notes why it was passed over. The first good line ends
 * the header, after which a line that is not numeric counts as damaged.
 */
#include "read.h"
#include <charconv>
#include <cmath>
#include <string>

namespace timing {

namespace {

// The numbers of a line, blank-, tab- or comma-separated; false at anything else.
bool numbers(const std::string &line, std::vector<double> &out) {
    out.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == ',' || line[i] == '\r'))
            ++i;
        if (i == n)
            break;
        double x = 0;
        const char *b = line.data() + i, *e = line.data() + n;
        // from_chars accepts a minus sign but no leading plus, so the plus is stepped over here.
        if (*b == '+')
            ++b;
        auto [p, ec] = std::from_chars(b, e, x);
        // A number must run up to a separator or the line's end: 1.5x fails as a whole instead of
        // giving 1.5.
        if (ec != std::errc() || (p < e && *p != ' ' && *p != '\t' && *p != ',' && *p != '\r'))
            return false;
        out.push_back(x);
        i = std::size_t(p - line.data());
    }
    return true;
}

} // namespace

Curve read_text_curve(std::istream &in, std::vector<LineNote> &headers,
                      std::vector<LineNote> &damaged) {
    Curve c;
    std::string line;
    std::vector<double> v;
    long number = 0;
    bool data = false;
    bool errors = true; // three columns on every data line so far
    std::vector<double> e;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the notes carry the line numbers of the input.
        ++number;
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // A line of commas alone passes numbers with no values, and is treated as text.
        const bool all_numbers = numbers(line, v) && !v.empty();
        if (!all_numbers || v.size() < 2 || v.size() > 3) {
            // a line of numbers alone is data of the wrong shape, never a header
            if (all_numbers)
                damaged.push_back({number, std::to_string(v.size()) +
                                               (v.size() == 1 ? " number" : " numbers") +
                                               ", not two or three"});
            else
                (data ? damaged : headers)
                    .push_back({number, data ? "not two or three numbers" : "header"});
            continue;
        }
        data = true;
        c.t.push_back(v[0]);
        c.m.push_back(v[1]);
        e.push_back(v.size() == 3 ? v[2] : NAN);
        errors = errors && v.size() == 3;
    }
    // One line without an error column drops the errors of the whole curve, so the NAN
    // placeholders never reach c.e.
    if (errors && !e.empty())
        c.e = e;
    return c;
}

} // namespace timing
