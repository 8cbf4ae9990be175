/*
 * Turns typed angles and numbers into doubles. For an angle, split takes off the sign, cuts the
 * rest into unsigned parts and checks them; sexagesimal_value adds the parts up, and the parsers
 * apply range, sign and unit. The angle parsers write their result only on success. parse_number
 * shares only the trimming.
 */
#include "sky/angles.h"
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace sky {

namespace {

constexpr double PI = 3.14159265358979323846;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Signs are refused because split has already taken the one in front, so "12:-30" fails.
bool unsigned_number(std::string_view s, double &v) {
    if (s.empty() || s.front() == '-' || s.front() == '+')
        return false;
    // The fixed format leaves an exponent unread, so "1e3" fails the test on the end pointer;
    // isfinite turns away "inf" and "nan", which from_chars accepts.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

// The sign, then one to three unsigned parts split at ':' or blanks. `parts` empty on
// failure; sexagesimal is true when there was a separator.
bool split(std::string_view text, bool &negative, std::vector<double> &parts, bool &sexagesimal) {
    std::string_view s = trimmed(text);
    negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    parts.clear();
    sexagesimal = false;
    while (!s.empty()) {
        std::size_t end = s.find_first_of(": \t");
        std::string_view piece = s.substr(0, end);
        double v;
        // An empty piece fails here, which refuses "12::30", "12: 30" and a blank after the sign.
        if (!unsigned_number(piece, v))
            return false;
        parts.push_back(v);
        if (end == std::string_view::npos)
            break;
        sexagesimal = true;
        s.remove_prefix(end);
        // one ':' or a run of blanks between parts
        if (s.front() == ':')
            s.remove_prefix(1);
        else
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
                s.remove_prefix(1);
        // A separator must be followed by a part: "12:" is refused.
        if (s.empty())
            return false;
    }
    if (parts.empty() || parts.size() > 3)
        return false;
    // minutes and seconds below 60; only the last part may have decimals
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (parts[i] >= 60)
            return false;
    // "12.5:30" is refused, while a lone "293.5513" never enters the loop.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (parts[i] != std::floor(parts[i]))
            return false;
    return true;
}

// The weights are 1, 1/60 and 1/3600: 1:30:36 gives 1 + 0.5 + 0.01 = 1.51. A single part comes
// back unchanged.
double sexagesimal_value(const std::vector<double> &parts) {
    double v = 0, unit = 1;
    for (double p : parts) {
        v += p * unit;
        unit /= 60;
    }
    return v;
}

} // namespace

bool parse_number(std::string_view text, double &value) {
    std::string_view s = trimmed(text);
    // from_chars takes a leading '-' but not a '+', so the plus is removed first.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    // On "12abc" value already holds 12 when the end test fails, so it counts only when true is
    // returned.
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value);
}

bool parse_right_ascension(std::string_view text, double &radians) {
    bool negative, sexagesimal;
    std::vector<double> parts;
    if (!split(text, negative, parts, sexagesimal) || negative)
        return false;
    // The separator decides the unit: "19:30" is 19.5 hours, 292.5 degrees, but "19.5" is 19.5
    // degrees.
    double degrees = sexagesimal ? sexagesimal_value(parts) * 15 : parts[0];
    // 360 itself is out, so "24:00:00" is refused.
    if (!(degrees >= 0 && degrees < 360))
        return false;
    radians = degrees * PI / 180;
    return true;
}

bool parse_degrees(std::string_view text, double limit, double &degrees) {
    bool negative, sexagesimal;
    std::vector<double> parts;
    if (!split(text, negative, parts, sexagesimal))
        return false;
    double v = sexagesimal_value(parts);
    // v has no sign yet, so one test covers both ends, and the limit itself is allowed.
    if (!(v <= limit))
        return false;
    // The sign is kept apart from the parts because a first part of zero could not carry it: "-0
    // 30 00" gives -0.5.
    degrees = negative ? -v : v;
    return true;
}

bool parse_declination(std::string_view text, double &radians) {
    double degrees;
    if (!parse_degrees(text, 90, degrees))
        return false;
    radians = degrees * PI / 180;
    return true;
}

} // namespace sky
