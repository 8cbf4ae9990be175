#include "sky/julian_date.h"
#include <charconv>
#include <cmath>
#include <cstdint>

namespace sky {

namespace {
constexpr double DAY_SECONDS = 86400.0;
constexpr int MAX_WHOLE_DIGITS = 9;
constexpr int MAX_DECIMALS = 12;
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool parse_julian_date(std::string_view text, JulianDate &jd) {
    std::size_t p = 0;
    if (p < text.size() && text[p] == '+')
        ++p;
    std::size_t whole_start = p;
    while (p < text.size() && is_digit(text[p]))
        ++p;
    std::size_t whole_len = p - whole_start;
    std::size_t frac_start = p, frac_len = 0;
    if (p < text.size() && text[p] == '.') {
        frac_start = ++p;
        while (p < text.size() && is_digit(text[p]))
            ++p;
        frac_len = p - frac_start;
    }
    if (p != text.size() || whole_len + frac_len == 0 || whole_len > MAX_WHOLE_DIGITS)
        return false;

    std::int64_t whole = 0;
    for (std::size_t i = whole_start; i < whole_start + whole_len; ++i)
        whole = whole * 10 + (text[i] - '0');
    double fraction = 0;
    if (frac_len > 0) {
        // "0.<decimals>" read by from_chars: the nearest double to the decimal fraction
        std::string digits = "0.";
        digits.append(text.substr(frac_start, frac_len));
        std::from_chars(digits.data(), digits.data() + digits.size(), fraction);
    }
    jd.jd1 = double(whole);
    jd.jd2 = fraction;
    return true;
}

JulianDate normalized(const JulianDate &jd) {
    double day = std::floor(jd.jd1);
    double f = (jd.jd1 - day) + jd.jd2;
    double carry = std::floor(f);
    return {day + carry, f - carry};
}

std::string format_julian_date(const JulianDate &jd, int decimals) {
    if (decimals < 0)
        decimals = 0;
    if (decimals > MAX_DECIMALS)
        decimals = MAX_DECIMALS;
    JulianDate n = normalized(jd);
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The fraction is below 1, so fraction * 1e12 stays exact to 1e-4 of a unit.
    std::int64_t units = std::llround(n.jd2 * double(scale));
    std::int64_t day = std::int64_t(n.jd1);
    if (units >= scale) {
        units -= scale;
        ++day;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, day);
    std::string out(buf, r.ptr);
    if (decimals > 0) {
        out += '.';
        auto u = std::to_chars(buf, buf + sizeof buf, units);
        std::size_t len = std::size_t(u.ptr - buf);
        out.append(std::size_t(decimals) - len, '0');
        out.append(buf, len);
    }
    return out;
}

double seconds_between(const JulianDate &a, const JulianDate &b) {
    return ((a.jd1 - b.jd1) + (a.jd2 - b.jd2)) * DAY_SECONDS;
}

JulianDate plus_seconds(const JulianDate &jd, double s) {
    return {jd.jd1, jd.jd2 + s / DAY_SECONDS};
}

} // namespace sky
