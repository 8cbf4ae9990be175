// Free-form number fields: the general form of singles and doubles and the integer field.
#include "recordio/general_edit.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct GeneralCase {
    int line;
    bool single;
    double x;
    int before;
    const char *chars;
    int after;
};

// The field as blanks, characters and blanks.
std::string field(int before, const char *chars, int after) {
    return std::string(before, ' ') + chars + std::string(after, ' ');
}

std::string general(double x, bool single) {
    char out[32];
    int w = rio::edit_general(x, single, out);
    return std::string(out, w);
}

// Each value's decimal digits rounded by hand to 15 significant digits (6 for a single),
// in the fixed form where the exponent allows it, else in the exponent form.
TEST(GeneralEdit, FixedAndExponentForms) {
    const GeneralCase cases[] = {
        {__LINE__, false, 2450000.12345, 4, "2450000.12345000", 5},
        {__LINE__, false, -2450123.5, 3, "-2450123.50000000", 5},
        {__LINE__, false, 0.5, 3, "0.500000000000000", 5},
        {__LINE__, false, 0, 3, "0.000000000000000", 5},
        {__LINE__, false, 36525, 4, "36525.0000000000", 5},
        {__LINE__, false, 123456789012345, 4, "123456789012345.", 5},
        {__LINE__, false, 0.1, 3, "0.100000000000000", 5},
        {__LINE__, false, 0.099999, 3, "0.999990000000000D-001", 0},
        {__LINE__, false, 0.00001, 3, "0.100000000000000D-004", 0},
        {__LINE__, false, 1.0E15, 3, "0.100000000000000D+016", 0},
        {__LINE__, false, 999999999999999.6, 3, "0.100000000000000D+016", 0},
        {__LINE__, true, 0.5f, 3, "0.500000", 4},
        {__LINE__, true, -0.5f, 2, "-0.500000", 4},
        {__LINE__, true, 12.34f, 4, "12.3400", 4},
        {__LINE__, true, 123456.0f, 4, "123456.", 4},
        {__LINE__, true, 2450000.12345f, 3, "0.245000E+07", 0},
        {__LINE__, true, 0.00001f, 3, "0.100000E-04", 0},
    };
    for (const GeneralCase &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(general(c.x, c.single), field(c.before, c.chars, c.after));
    }
}

TEST(GeneralEdit, RoundingAndTheEdgesOfTheFixedForm) {
    const GeneralCase cases[] = {
        // Exact halves go away from zero (123456.5 and 2^-22 are exact).
        {__LINE__, true, 123456.5f, 4, "123457.", 4},
        {__LINE__, false, 2.384185791015625e-07, 3, "0.238418579101563D-006", 0},
        {__LINE__, true, 999999.5f, 3, "0.100000E+07", 0},
        {__LINE__, true, 999999.4f, 4, "999999.", 4},
        {__LINE__, true, 0.09999996f, 3, "0.100000", 4}, // rounds up into the fixed form
        {__LINE__, false, -0.0, 3, "0.000000000000000", 5},
        {__LINE__, false, 1e-300, 3, "0.100000000000000D-299", 0},
        {__LINE__, false, -1.7976931348623157e308, 2, "-0.179769313486232D+309", 0},
        {__LINE__, false, 4.9e-324, 3, "0.494065645841247D-323", 0},
        {__LINE__, true, 3.4028234663852886e38, 3, "0.340282E+39", 0},
        // The double nearest 0.1234567890123455 lies below the half.
        {__LINE__, false, 0.1234567890123455, 3, "0.123456789012345", 5},
    };
    for (const GeneralCase &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(general(c.x, c.single), field(c.before, c.chars, c.after));
    }
}

TEST(GeneralEdit, NotANumberAndInfinitiesFillTheField) {
    EXPECT_EQ(general(NAN, false), std::string(22, ' ').append("NaN"));
    EXPECT_EQ(general(-INFINITY, true), std::string(6, ' ').append("-Infinity"));
}

TEST(GeneralEdit, IntegerField) {
    const struct {
        int line;
        std::int32_t v;
        const char *field;
    } cases[] = {
        {__LINE__, 12, "          12"},        {__LINE__, -7, "          -7"},
        {__LINE__, 0, "           0"},         {__LINE__, INT32_MIN, " -2147483648"},
        {__LINE__, INT32_MAX, "  2147483647"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        char out[12];
        rio::edit_integer(c.v, out);
        EXPECT_EQ(std::string(out, 12), c.field);
    }
}

} // namespace
