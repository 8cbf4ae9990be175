/*
 * Edits and reads number fields by working on strings of decimal digits, so that no rounding is
 * done in binary arithmetic. The real editors take the digits of the absolute value from
 * expansion, cut them with round_to, place the sign and the point, and leave the width to fit.
 * edit_i has printf write the whole number directly. read_f goes the other way, turning a field
 * into plain decimal text for strtod.
 */
#include "oracle.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oracle {

namespace {

// All significant digits of a > 0 (the exact expansion, padded with zeros) and k with
// a = 0.digits * 10^k.
void expansion(double a, std::string &digits, int &k) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, "%.800e", a); // a double has at most 767 significant digits
    digits.clear();
    const char *p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    // printf puts one digit before the point, hence the extra 1: 12.5 prints as 1.25e+01, giving
    // digits 125000... and k = 2, that is 0.125 * 10^2.
    k = std::atoi(p + 1) + 1;
}

// The first n >= 1 digits of the expansion, rounded half away from zero: the first
// dropped digit decides, since the expansion is exact. A carry out of the first digit
// gives 1 and zeros and raises k.
std::string round_to(const std::string &digits, int n, int &k) {
    std::string r = digits.substr(0, n);
    while (int(r.size()) < n)
        r += '0';
    if (n < int(digits.size()) && digits[n] >= '5') {
        int i = n - 1;
        for (; i >= 0 && r[i] == '9'; --i)
            r[i] = '0';
        if (i >= 0) {
            ++r[i];
        } else {
            // Only nines were kept: 996 cut to two digits becomes 00 and then 10, with k one
            // higher.
            r = "1" + r.substr(0, n - 1);
            ++k;
        }
    }
    return r;
}

std::string fit(const std::string &body, int w) {
    if (int(body.size()) > w)
        return std::string(w, '*');
    return std::string(w - body.size(), ' ') + body;
}

std::string strip_zeros(const std::string &s) {
    std::size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? std::string() : s.substr(i);
}

} // namespace

std::string edit_f(double x, int sig, int w, int d, int scale) {
    double a = std::fabs(x);
    std::string N = "0"; // the rounded value is N * 10^-r
    int r = d;
    if (a != 0) {
        std::string digits;
        int k;
        expansion(a, digits, k);
        k += scale; // the same digits, the point moved
        // r is the last decimal place that still holds a real digit. 123456.789 with sig 7 and d 3
        // has k = 6, so r = 1, N = 1234568, and the field shows 123456.800. r turns negative when
        // the whole part alone has more than sig digits.
        r = sig - k < d ? sig - k : d;
        int keep = k + r; // digits of the value down to the place r
        // The first digit lies just past the last place shown, so it alone decides: 0.06 with d =
        // 1 gives 0.1. With keep below 0 the value is under a tenth of that place and N stays 0.
        if (keep == 0)
            N = digits[0] >= '5' ? "1" : "0";
        else if (keep > 0) {
            int k2 = k;
            N = round_to(digits, keep, k2);
            // 9.96 with d = 1 comes back as 10 with k2 = 2; N has to be 100 to mean 10.0.
            if (k2 != k)
                N += '0'; // the carry adds a digit to the whole number N
        }
    }
    std::string P = strip_zeros(N + std::string(d - r, '0')); // the value * 10^d
    bool zero = P.empty();
    std::string ip = int(P.size()) > d ? P.substr(0, P.size() - d) : "";
    // Zeros between the point and the first digit were stripped from P and return here: P = 5 with
    // d = 3 gives 005.
    std::string fp = std::string(d > int(P.size()) ? d - P.size() : 0, '0') +
                     P.substr(int(P.size()) > d ? P.size() - d : 0);
    std::string body = (x < 0 && !zero ? "-" : "") + ip + "." + fp;
    // The zero before the point is optional and gives way in a tight field: 0.5 with d = 1 is .5
    // in two columns and 0.5 in three.
    if (ip.empty() && int(body.size()) < w)
        body.insert(body.find('.'), "0");
    return fit(body, w);
}

std::string edit_e1p(double x, int sig, int w, int d) {
    double a = std::fabs(x);
    int shown = d + 1;
    // Digits asked for beyond sig are shown as zeros, not taken from the expansion.
    int m = shown < sig ? shown : sig;
    std::string ds(shown, '0');
    int e = 0;
    if (a != 0) {
        std::string digits;
        int k;
        expansion(a, digits, k);
        std::string r = round_to(digits, m, k);
        ds = r + std::string(shown - m, '0');
        // k already includes a carry: 9.99 with d = 1 rounds to 10 with k = 2 and gives 1.0E+01.
        e = k - 1;
    }
    int ea = e < 0 ? -e : e;
    if (ea > 999)
        return std::string(w, '*');
    char ex[8];
    // A three-digit exponent drops the letter, so both forms take four columns.
    if (ea <= 99)
        std::snprintf(ex, sizeof ex, "E%c%02d", e < 0 ? '-' : '+', ea);
    else
        std::snprintf(ex, sizeof ex, "%c%03d", e < 0 ? '-' : '+', ea);
    std::string body = (x < 0 ? "-" : "") + ds.substr(0, 1) + "." + ds.substr(1) + ex;
    return fit(body, w);
}

std::string edit_i(double v, int w) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
    std::string s = buf;
    if (v < 0 && s != "0")
        s = "-" + s;
    return fit(s, w);
}

std::string general(double x, bool single) {
    const int d = single ? 6 : 15, w = single ? 15 : 25, e = single ? 2 : 3;
    double a = std::fabs(x);
    std::string ds(d, '0');
    int k = 0;
    if (a != 0) {
        std::string digits;
        expansion(a, digits, k);
        ds = round_to(digits, d, k);
    }
    std::string sign = x < 0 && a != 0 ? "-" : "";
    // Tested after rounding: as a single, 999999.7 becomes 100000 with k = 7 and takes the
    // exponent form 0.100000E+07. The fixed form leaves the exponent's columns blank.
    if (k >= 0 && k <= d) {
        std::string body = ds.substr(0, k) + "." + ds.substr(k);
        if (k == 0)
            body = "0" + body;
        return fit(sign + body, w - (e + 2)) + std::string(e + 2, ' ');
    }
    char ex[8];
    std::snprintf(ex, sizeof ex, "%c%c%0*d", single ? 'E' : 'D', k < 0 ? '-' : '+', e,
                  k < 0 ? -k : k);
    return fit(sign + "0." + ds + ex, w);
}

bool read_f(const char *field, int w, int d, double &x) {
    // Blanks vanish wherever they stand, so "1 2" reads as 12 and a field of blanks as zero.
    std::string s;
    for (int i = 0; i < w; ++i)
        if (field[i] != ' ')
            s += field[i];
    std::size_t p = 0;
    bool minus = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        minus = s[p++] == '-';
    auto run = [&](std::string &out) {
        while (p < s.size() && s[p] >= '0' && s[p] <= '9')
            out += s[p++];
        return out.size() <= 30;
    };
    std::string ip, fp, ep;
    if (!run(ip))
        return false;
    bool point = false;
    if (p < s.size() && s[p] == '.') {
        point = true;
        ++p;
        if (!run(fp))
            return false;
    }
    long long expo = 0;
    if (p < s.size()) {
        // an exponent needs a mantissa
        if (ip.empty() && fp.empty())
            return false;
        char c = s[p];
        // The letter may be missing when a sign stands in its place: 1.5+3 is 1500. The sign is
        // left for the next step.
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd')
            ++p;
        else if (c != '+' && c != '-')
            return false;
        bool eminus = false;
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            eminus = s[p++] == '-';
        if (!run(ep) || ep.empty() || p != s.size())
            return false;
        // Stops growing once past the limit, so a long run of digits cannot overflow expo.
        for (char c2 : ep)
            expo = expo < 10000000 ? expo * 10 + (c2 - '0') : expo;
        if (eminus)
            expo = -expo;
    }
    // Without a point the last d digits are decimals: 1234 with d = 2 becomes 01234e-2, or 12.34.
    // A written point overrides d.
    expo -= point ? (long long)fp.size() : d;
    std::string text = (minus ? "-" : "") + (ip + fp).insert(0, "0") + "e" + std::to_string(expo);
    x = std::strtod(text.c_str(), nullptr);
    return true;
}

} // namespace oracle
