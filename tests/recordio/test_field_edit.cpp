// Fixed-column output fields: F, E, I and A editing, the significant-digit limits, exact
// halfway rounding, and a sweep of F editing against exact integer arithmetic.
#include "recordio/field_edit.h"
#include "recordio/format.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using rio::Kind;

// The field editors are checked in two ways: against tables of expected fields, and in random
// sweeps against reference_f, which reaches the same field by whole-number arithmetic. The editors
// write exactly w characters with no terminator, so the helpers build their strings from the
// buffer and the width. This one turns the item's kind into its limit of significant digits and
// passes the scale factor k, zero unless given. Comparing whole strings checks leading blanks,
// sign and padding along with the digits.
std::string F(double x, Kind kind, int w, int d, int k = 0) {
    char out[rio::FIELD_MAX];
    rio::edit_f(x, rio::significant_digits(kind), w, d, k, out);
    return std::string(out, w);
}

// The digit limit is fixed at 16, that of a double.
std::string E(double x, int w, int d, int k) {
    char out[rio::FIELD_MAX];
    rio::edit_e(x, 16, w, d, k, out);
    return std::string(out, w);
}

// Writing the blanks as a number keeps the width checkable: blanks(1, "2450000.12345") is 1 + 13 =
// 14 columns.
std::string blanks(int n, const char *s) {
    return std::string(n, ' ') + s;
}

// Rows of the F tables that use no scale factor. A float literal widens to double without change,
// so kind alone says that only seven digits count.
struct FCase {
    int line;
    double x;
    Kind kind;
    int w, d;
    std::string field;
};

// A value that rounds to zero loses its minus, as -0.004 does at two places. A field too narrow
// for sign, digits and point is filled with asterisks: 123.456 at two places needs six columns and
// has five. With 16 digits, 2450000.123456789 has nine places to give, and the tenth is a padded
// 0.
TEST(EditF, Examples) {
    const FCase cases[] = {
        {__LINE__, 2450000.12345, Kind::real, 14, 5, blanks(1, "2450000.12345")},
        {__LINE__, -0.004, Kind::real, 11, 2, blanks(7, "0.00")},
        {__LINE__, 0.006, Kind::real, 11, 2, blanks(7, "0.01")},
        {__LINE__, -0.006, Kind::real, 11, 2, blanks(6, "-0.01")},
        {__LINE__, 0.3, Kind::real, 12, 8, blanks(2, "0.30000000")},
        {__LINE__, 0.5, Kind::real, 3, 1, "0.5"},
        {__LINE__, 123.456, Kind::real, 5, 2, "*****"},
        {__LINE__, 2450000.123456789, Kind::real, 20, 10, blanks(2, "2450000.1234567890")},
        {__LINE__, 12345678.0, Kind::real, 11, 2, "12345678.00"},
        {__LINE__, 123456789.0, Kind::real, 11, 2, "***********"},
        {__LINE__, 2450123, Kind::int32, 14, 5, blanks(1, "2450123.00000")},
        // The "0" before the point only when a column is left; the sign always fits first.
        {__LINE__, 0.5, Kind::real, 2, 1, ".5"},
        {__LINE__, -0.5, Kind::real, 4, 1, "-0.5"},
        {__LINE__, -0.5, Kind::real, 3, 1, "-.5"},
        {__LINE__, -0.5, Kind::real, 2, 1, "**"},
        {__LINE__, 0.4, Kind::real, 2, 0, "0."},
        {__LINE__, 0.4, Kind::real, 1, 0, "."},
        {__LINE__, 7.0, Kind::real, 2, 0, "7."},
        {__LINE__, -0.0, Kind::real, 5, 2, " 0.00"},
        {__LINE__, 1e300, Kind::real, 10, 2, "**********"},
        {__LINE__, 1e-300, Kind::real, 10, 2, blanks(6, "0.00")},
        {__LINE__, NAN, Kind::real, 5, 2, "  NaN"},
        {__LINE__, -INFINITY, Kind::real, 4, 1, "-Inf"},
    };
    for (const FCase &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(F(c.x, c.kind, c.w, c.d), c.field);
    }
}

// Rounding must be done once, from the exact binary value. The double for 1.005 lies just below
// the half and gives 1.00; rounding first to 16 digits would make it an exact half and then 1.01.
// The double for 0.005 lies just above and goes up, while 0.125 is a true half.
TEST(EditF, HalvesGoAwayFromZeroOnTheExactValue) {
    const FCase cases[] = {
        {__LINE__, 0.125, Kind::real, 5, 2, " 0.13"},
        {__LINE__, -0.125, Kind::real, 6, 2, " -0.13"},
        {__LINE__, 0.375, Kind::real, 5, 2, " 0.38"},
        {__LINE__, 2.5, Kind::real, 3, 0, " 3."},
        {__LINE__, 2450000.5, Kind::real, 9, 0, " 2450001."},
        {__LINE__, 9.5, Kind::real, 4, 0, " 10."},
        // The doubles nearest these decimals lie on either side of the half.
        {__LINE__, 0.005, Kind::real, 4, 2, "0.01"},
        {__LINE__, 1.005, Kind::real, 4, 2, "1.00"},
        {__LINE__, 0.015, Kind::real, 4, 2, "0.01"},
        {__LINE__, 2.675, Kind::real, 4, 2, "2.67"},
        {__LINE__, 0.045, Kind::real, 4, 2, "0.04"},
        {__LINE__, 2450000.12345, Kind::real, 15, 7, "2450000.1234500"},
    };
    for (const FCase &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(F(c.x, c.kind, c.w, c.d), c.field);
    }
}

// Digits past the limit are shown as zeros, and the rounding happens at the last one that counts.
// 123456789012345678 keeps 16 digits and becomes 123456789012345700; 1234567.5f has its half at
// the eighth digit and becomes 1234568.
TEST(EditF, SevenAndSixteenSignificantDigits) {
    const FCase cases[] = {
        {__LINE__, 0.08f, Kind::single, 20, 10, blanks(8, "0.0800000000")},
        {__LINE__, 2450000.12345f, Kind::single, 14, 5,
         blanks(1, "2450000.00000")},                              // the float is 2450000
        {__LINE__, 1234567.5f, Kind::single, 10, 1, " 1234568.0"}, // a half at the 7th digit
        {__LINE__, 0.1f, Kind::single, 12, 10, "0.1000000000"},
        {__LINE__, 0.1f, Kind::real, 20, 18, "0.100000001490116100"}, // the same value as a double
        {__LINE__, 0.1, Kind::real, 22, 20, "0.10000000000000000000"},
        {__LINE__, 1234567890123456.5, Kind::real, 20, 1, "  1234567890123457.0"},
        {__LINE__, 1e20, Kind::real, 25, 2, " 100000000000000000000.00"},
        {__LINE__, 123456789012345678.0, Kind::real, 22, 2, " 123456789012345700.00"},
        {__LINE__, 2147483647, Kind::int32, 14, 2, " 2147483647.00"},
        {__LINE__, 9.996, Kind::real, 5, 2, "10.00"},
    };
    for (const FCase &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(F(c.x, c.kind, c.w, c.d), c.field);
    }
}

TEST(EditF, ScaleFactorMultipliesByAPowerOfTen) {
    EXPECT_EQ(F(1.25, Kind::real, 6, 1, 1), "  12.5");
    EXPECT_EQ(F(12.5, Kind::real, 6, 3, -1), " 1.250");
}

// Integer parts beyond 2^53, 2^63 and 2^64, reached by the value or by its scale factor,
// each at the exact width of its field and one column short of it. The fields come from
// exact rational arithmetic in large_f_fields.py beside this file.
TEST(EditF, LargeValuesAndScaleFactors) {
    // Most rows come in pairs, first the exact width and then one column less. 1844674407370900
    // with k = 4 has 20 digits and a point, so 21 columns hold it and 20 give asterisks. The
    // narrower 0.25 row still fits because the 0 before the point may be dropped.
    const struct {
        int line;
        double x;
        int w, d, k;
        const char *field;
    } cases[] = {
        {__LINE__, 1000000000000000.0, 21, 0, 4, "10000000000000000000."},
        {__LINE__, 1000000000000000.0, 20, 0, 4, "********************"},
        {__LINE__, 1000000000000000.0, 20, 0, 3, "1000000000000000000."},
        {__LINE__, 1000000000000000.0, 19, 0, 3, "*******************"},
        {__LINE__, 9300000000000000.0, 20, 0, 3, "9300000000000000000."},
        {__LINE__, 9300000000000000.0, 19, 0, 3, "*******************"},
        {__LINE__, -1800000000000000.0, 22, 0, 4, "-18000000000000000000."},
        {__LINE__, -1800000000000000.0, 21, 0, 4, "*********************"},
        {__LINE__, 1844674407370900.0, 21, 0, 4, "18446744073709000000."},
        {__LINE__, 1844674407370900.0, 20, 0, 4, "********************"},
        {__LINE__, 9223372036854776.0, 20, 0, 3, "9223372036854776000."},
        {__LINE__, 9223372036854776.0, 19, 0, 3, "*******************"},
        {__LINE__, 9007199254740992.0, 19, 2, 0, "9007199254740992.00"},
        {__LINE__, 9007199254740992.0, 18, 2, 0, "******************"},
        {__LINE__, 9.223372036854776e+18, 20, 0, 0, "9223372036854776000."},
        {__LINE__, 9.223372036854776e+18, 19, 0, 0, "*******************"},
        {__LINE__, 9.223372036854776e+18, 21, 1, 0, "9223372036854776000.0"},
        {__LINE__, 9.223372036854776e+18, 20, 1, 0, "********************"},
        {__LINE__, 1.8446744073709552e+19, 24, 3, 0, "18446744073709550000.000"},
        {__LINE__, 1.8446744073709552e+19, 23, 3, 0, "***********************"},
        {__LINE__, 1.844674407370955e+19, 21, 0, 0, "18446744073709550000."},
        {__LINE__, 1.844674407370955e+19, 20, 0, 0, "********************"},
        {__LINE__, 1000000000000000.0, 22, 0, 5, "100000000000000000000."},
        {__LINE__, 1000000000000000.0, 21, 0, 5, "*********************"},
        {__LINE__, 1234567890123456.0, 22, 1, 4, "12345678901234560000.0"},
        {__LINE__, 1234567890123456.0, 21, 1, 4, "*********************"},
        {__LINE__, 0.5, 20, 0, 19, "5000000000000000000."},
        {__LINE__, 0.5, 19, 0, 19, "*******************"},
        {__LINE__, 7.0, 22, 2, 18, "7000000000000000000.00"},
        {__LINE__, 7.0, 21, 2, 18, "*********************"},
        {__LINE__, 0.25, 21, 19, 0, "0.2500000000000000000"},
        {__LINE__, 0.25, 20, 19, 0, ".2500000000000000000"},
        {__LINE__, -1.5, 22, 19, 0, "-1.5000000000000000000"},
        {__LINE__, -1.5, 21, 19, 0, "*********************"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        char out[rio::FIELD_MAX + 1];
        out[0] = '#'; // a guard column before the field
        // The editor gets the address after the '#', and the comparison covers w + 1 characters,
        // so a digit or sign written one column too far left shows as a lost guard.
        rio::edit_f(c.x, 16, c.w, c.d, c.k, out + 1);
        EXPECT_EQ(std::string(out, c.w + 1), std::string("#") + c.field);
    }
}

// A positive k puts k digits before the point and leaves d - k + 1 after it, so 1234.5 with d = 4
// and k = 2 is 12.345E+02. A negative k puts zeros after the point at the cost of digits: k = -1
// gives 0.0123E+05. A carry raises the exponent, as 99999.5 shows, and an exponent of three digits
// takes the column of the E.
TEST(EditE, Examples) {
    const struct {
        int line;
        double x;
        int w, d, k;
        std::string field;
    } cases[] = {
        {__LINE__, 0.00123456, 15, 4, 1, blanks(5, "1.2346E-03")},
        {__LINE__, -1234.5678, 15, 4, 1, blanks(4, "-1.2346E+03")},
        {__LINE__, 0.00123456, 15, 4, 0, blanks(5, "0.1235E-02")},
        {__LINE__, 0.0, 15, 4, 0, blanks(5, "0.0000E+00")},
        {__LINE__, 0.0, 15, 4, 1, blanks(5, "0.0000E+00")},
        {__LINE__, 9.99995, 12, 4, 1, "  1.0000E+01"}, // 9.99995 lies above the half
        {__LINE__, 99999.5, 12, 4, 0, "  0.1000E+06"},
        {__LINE__, 1234.5, 12, 4, -1, "  0.0123E+05"},
        {__LINE__, 1234.5, 12, 4, 2, "  12.345E+02"},
        {__LINE__, 1.0, 9, 4, 0, ".1000E+01"},
        {__LINE__, 1.0, 8, 4, 0, "********"},
        {__LINE__, -1.0, 10, 4, 0, "-.1000E+01"},
        {__LINE__, 1e-101, 11, 4, 0, " 0.1000-100"},
        {__LINE__, 1e200, 11, 4, 0, " 0.1000+201"},
        {__LINE__, 0.1, 28, 22, 0, "0.1000000000000000000000E+00"},
        {__LINE__, 1.5, 10, 0, 1, "    2.E+00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(E(c.x, c.w, c.d, c.k), c.field);
    }
}

// Reals are cut towards zero, not rounded, so 59.99999 gives 59. A value beyond the 32-bit range
// is held at 2147483647, and NaN gives 0.
TEST(EditI, IntegersAndTruncatedReals) {
    const struct {
        int line;
        rio::Item item;
        int w;
        const char *field;
    } cases[] = {
        {__LINE__, 12345, 4, "****"},    {__LINE__, -123, 4, "-123"},
        {__LINE__, 0, 3, "  0"},         {__LINE__, -1, 1, "*"},
        {__LINE__, 2.9, 2, " 2"},        {__LINE__, -2.9, 2, "-2"},
        {__LINE__, 59.99999f, 3, " 59"}, {__LINE__, 1e300, 11, " 2147483647"},
        {__LINE__, NAN, 2, " 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        char out[16];
        int w;
        ASSERT_EQ(rio::edit_field(rio::DataEdit{'I', c.w, 0, 0}, c.item, out, w), 0);
        // The string is built with the width that edit_field reports, so a wrong width fails as
        // well as wrong characters.
        EXPECT_EQ(std::string(out, w), c.field);
    }
}

// Text shorter than the field is padded on the left; longer text keeps its first characters and
// gives no asterisks.
TEST(EditA, CutOrRightJustified) {
    char out[8];
    rio::edit_a("AB", 2, 5, out);
    EXPECT_EQ(std::string(out, 5), "   AB");
    rio::edit_a("ABCDE", 5, 2, out);
    EXPECT_EQ(std::string(out, 2), "AB");
    rio::edit_a("ABC", 3, 3, out);
    EXPECT_EQ(std::string(out, 3), "ABC");
}

// A mismatch of item and descriptor is a returned error, unlike a value too wide for its field,
// which is shown as asterisks with a return of 0.
TEST(EditField, ItemKindsMustSuitTheDescriptor) {
    char out[16];
    int w;
    EXPECT_EQ(rio::edit_field(rio::DataEdit{'A', 5, 0, 0}, 1.5, out, w), rio::format_item_kind);
    EXPECT_EQ(rio::edit_field(rio::DataEdit{'F', 5, 2, 0}, "ab", out, w), rio::format_item_kind);
    EXPECT_EQ(rio::edit_field(rio::DataEdit{'I', 5, 0, 0}, "ab", out, w), rio::format_item_kind);
}

// Exact reference for Fw.d: the value as m * 2^e and all arithmetic in 128-bit integers.
using u128 = unsigned __int128;

// Exact up to n = 38, as 10^39 no longer fits in 128 bits. Zero or a negative n gives 1, so
// callers negate a negative power and divide.
u128 pow10(int n) {
    u128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a = num / den exactly.
void exact(double a, u128 &num, u128 &den) {
    int ex;
    // frexp gives a fraction from 0.5 up to 1, and 53 bits hold all of a double's digits, so the
    // product is whole and the cast loses nothing. For 2.5 the fraction is 0.625 with ex = 2, and
    // den becomes 2^51.
    double f = std::frexp(a, &ex);
    num = static_cast<std::uint64_t>(std::ldexp(f, 53));
    den = 1;
    int e = ex - 53;
    // num stays below 2^53 before the shift. The sweeps run from about 1e-6 to 1e22, which means
    // at most 72 places for den and 21 for num, well inside 128 bits.
    if (e >= 0)
        num <<= e;
    else
        den <<= -e;
}

// The value must not be zero, since its logarithm is taken, and w must hold the whole field with a
// 0 before the point, because no asterisks are made here.
std::string reference_f(double x, int sig, int w, int d) {
    double a = std::fabs(x);
    u128 num, den;
    exact(a, num, den);
    // The decimal exponent: 10^(k-1) <= a < 10^k.
    int k = int(std::floor(std::log10(a))) - 1;
    // Cross-multiplying replaces the division num / den, so the comparison has no rounding even
    // when a is a power of ten.
    auto at_least = [&](int j) { // a >= 10^j
        return j >= 0 ? num >= pow10(j) * den : num * pow10(-j) >= den;
    };
    // log10 may be off in its last bit, so k starts one low and climbs by exact comparison. For
    // 1000 it starts at 2 and stops at 4, as 10^3 <= 1000 < 10^4.
    while (at_least(k))
        ++k;
    // r is the decimal place rounded at, the nearer of d and the last significant digit. It is
    // negative when that digit stands before the point: 123456789012345678 has k = 18, so with 16
    // digits r = -2 and the division is by 100.
    int r = d < sig - k ? d : sig - k;
    u128 n = num, m = den;
    if (r >= 0)
        n *= pow10(r);
    else
        m *= pow10(-r);
    u128 q = n / m, rem = n % m;
    // The remainder is exact, so a true half is recognised and goes up in magnitude; the sign is
    // added later. A carry to one more digit needs no care, because the digits are read from q
    // afterwards.
    if (2 * rem >= m)
        ++q;
    std::string digits;
    for (u128 v = q; v != 0; v /= 10)
        digits.insert(digits.begin(), char('0' + int(v % 10)));
    // This must be noted before any zeros are added, since afterwards an empty result looks like
    // any other. It suppresses both the padding and the minus.
    bool zero = digits.empty();
    // d - r zeros stand for the places beyond the significant digits. With d = 2 and r = -2 there
    // are four, two before the point and two after.
    if (!zero)
        digits += std::string(d - r, '0');
    // At least one digit must stand before the point: q = 4 at d = 2 becomes 004 and then 0.04.
    if (int(digits.size()) < d + 1)
        digits.insert(0, std::string(d + 1 - digits.size(), '0'));
    std::string s = digits.substr(0, digits.size() - d) + "." + digits.substr(digits.size() - d);
    if (x < 0 && !zero)
        s = "-" + s;
    return std::string(w - s.size(), ' ') + s;
}

// The fixed seed makes a failure repeatable. Even turns take values spread evenly over the
// decades, odd turns take sixteenths, whose short binary fractions give exact halves: 1/16 =
// 0.0625 is a half at three places.
TEST(EditF, SweepAgainstExactArithmetic) {
    std::mt19937_64 gen(20240611);
    std::uniform_real_distribution<double> decade(-6, 7);
    std::uniform_int_distribution<int> places(0, 10), sixteenths(1, 160000000);
    for (int i = 0; i < 200000; ++i) {
        // Such an i is odd, so the values narrowed to float are sixteenths. Every third value is
        // negative, which falls on both kinds and both branches.
        bool single = i % 4 == 3;
        double x;
        if (i % 2 == 0)
            x = std::pow(10.0, decade(gen)); // any binary value
        else
            x = sixteenths(gen) / 16.0; // ties at every d of at most 3
        if (i % 3 == 0)
            x = -x;
        // The narrowing comes before either side sees x, so editor and reference start from the
        // same value.
        if (single)
            x = float(x);
        int d = places(gen);
        int sig = single ? 7 : 16;
        char out[40];
        rio::edit_f(x, sig, 30, d, 0, out);
        std::string got(out, 30), want = reference_f(x, sig, 30, d);
        // One mismatch ends the sweep, so a general error gives a single readable report instead
        // of up to 200000.
        if (got != want) {
            ADD_FAILURE() << "x=" << x << " d=" << d << " sig=" << sig << "\n got " << got
                          << "\nwant " << want;
            break;
        }
    }
}

// From 1e16 up a value has at least 17 digits before the point, so in every turn the 16-digit
// limit rounds inside the integer part and r is negative. The longest field has 22 digits, a point
// and two places, 25 of the 30 columns.
TEST(EditF, SweepOfLargeValuesRoundedBeforeThePoint) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> decade(16, 22);
    for (int i = 0; i < 20000; ++i) {
        double x = std::pow(10.0, decade(gen));
        char out[40];
        rio::edit_f(x, 16, 30, 2, 0, out);
        std::string got(out, 30), want = reference_f(x, 16, 30, 2);
        if (got != want) {
            ADD_FAILURE() << "x=" << x << "\n got " << got << "\nwant " << want;
            break;
        }
    }
}

} // namespace
