#include "sky/julian_date.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace sky {

namespace {
constexpr double DAY_SECONDS = 86400.0;
constexpr int MAX_WHOLE_DIGITS = 9;
constexpr int MAX_DECIMALS = 12;
// whole days that a 64-bit count of 1e-12 day units cannot hold are not formed as one
constexpr double LARGEST_DAY = 1e6 * 1e6;
constexpr long MAX_EXPONENT = 1000;
constexpr long MAX_LEADING_ZEROS = 30;
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_exponent(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}
} // namespace

bool parse_julian_date(std::string_view text, JulianDate &jd) {
    std::size_t p = 0;
    if (p < text.size() && text[p] == '+')
        ++p;
    // the digits of the number without its point, and where the point stands among them
    std::string digits;
    std::size_t q = p;
    while (q < text.size() && is_digit(text[q]))
        digits += text[q++];
    long point = long(digits.size());
    bool any = q > p;
    if (q < text.size() && text[q] == '.') {
        std::size_t f = ++q;
        while (q < text.size() && is_digit(text[q]))
            digits += text[q++];
        any = any || q > f;
    }
    if (!any)
        return false;
    if (q < text.size() && is_exponent(text[q])) {
        // an exponent moves the point: 2.4600005e6, or 2.4600005D6 as Fortran writes it
        ++q;
        bool negative = q < text.size() && text[q] == '-';
        if (q < text.size() && (text[q] == '-' || text[q] == '+'))
            ++q;
        std::size_t e = q;
        long exponent = 0;
        while (q < text.size() && is_digit(text[q])) {
            exponent = std::min(exponent * 10 + (text[q] - '0'), MAX_EXPONENT);
            ++q;
        }
        if (q == e)
            return false;
        point += negative ? -exponent : exponent;
    }
    if (q != text.size())
        return false;

    // leading zeros say nothing; a point before the digits means zeros after it
    std::size_t lead = 0;
    while (lead < digits.size() && long(lead) < point && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    point -= long(lead);
    if (point > MAX_WHOLE_DIGITS)
        return false;
    if (point < 0) {
        if (-point > MAX_LEADING_ZEROS)
            digits.clear(); // below 1e-30 of a day: nothing
        else
            digits.insert(0, std::size_t(-point), '0');
        point = 0;
    }
    if (std::size_t(point) > digits.size())
        digits.append(std::size_t(point) - digits.size(), '0');

    std::int64_t whole = 0;
    for (long i = 0; i < point; ++i)
        whole = whole * 10 + (digits[std::size_t(i)] - '0');
    double fraction = 0;
    if (std::size_t(point) < digits.size()) {
        // "0.<decimals>" read by from_chars: the nearest double to the decimal fraction
        std::string decimals = "0." + digits.substr(std::size_t(point));
        std::from_chars(decimals.data(), decimals.data() + decimals.size(), fraction);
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
    if (!(std::fabs(n.jd1) < LARGEST_DAY) || !std::isfinite(n.jd2)) {
        // far beyond any date: written as one number, never through the whole-number path
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, jd.jd1 + jd.jd2);
        return buf;
    }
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
