// Fixed-column input: number fields (blanks, implied decimals, exponents, errors), integer
// fields, and whole reads walked over lines that may end early.
#include "recordio/fixed_walk.h"
#include "recordio/format.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using rio::bad_number;
using rio::integer_range;

// Each table row carries its own __LINE__, so a failure names the row that broke and not the
// shared loop.
struct RealCase {
    int line;
    const char *field;
    // Digits taken as decimals when the field has no point: "007" with d 1 is 0.7, and "15E1" is
    // 1.5E1, so 15.
    int d;
    int k;
    double value; // when err is 0
    int err;
};

// Blanks count for nothing wherever they stand, so " 1 2 . 5 " is 12.5. A blank field, a lone sign
// or a lone point reads as zero, but an exponent with no digit before it is bad_number. The long
// rows show the limit on each side of the point: thirty digits pass, thirty-one fail. Overflow is
// no error and gives an infinity.
TEST(ReadReal, Fields) {
    const RealCase cases[] = {
        {__LINE__, "   245012345", 5, 0, 2450.12345, 0},
        {__LINE__, "    2450.123", 5, 0, 2450.123, 0}, // a point overrides d
        {__LINE__, "            ", 5, 0, 0, 0},
        {__LINE__, "", 2, 0, 0, 0},
        {__LINE__, " 1 2 . 5 ", 0, 0, 12.5, 0},
        {__LINE__, "  -1.5", 2, 0, -1.5, 0},
        {__LINE__, "+1.5", 2, 0, 1.5, 0},
        {__LINE__, "-", 2, 0, 0, 0},
        {__LINE__, ".", 2, 0, 0, 0},
        {__LINE__, "-.5", 2, 0, -0.5, 0},
        {__LINE__, "007", 1, 0, 0.7, 0},
        {__LINE__, "1.5E2", 0, 0, 150, 0},
        {__LINE__, "1.5e 2", 0, 0, 150, 0},
        {__LINE__, "1.5D-2", 0, 0, 0.015, 0},
        {__LINE__, "1.5d+02", 0, 0, 150, 0},
        {__LINE__, "1.5+3", 0, 0, 1500, 0},
        {__LINE__, "1.5-3", 0, 0, 0.0015, 0},
        {__LINE__, "15E1", 1, 0, 15, 0},   // implied decimals with an exponent: 1.5E1
        {__LINE__, "1.5", 0, 1, 0.15, 0},  // the scale factor divides
        {__LINE__, "1.5E0", 0, 1, 1.5, 0}, // but not a value with an exponent
        {__LINE__, "123456789012345678901234567890", 0, 0, 1.2345678901234568e29, 0},
        {__LINE__, "0.000000000000000000000000000001", 0, 0, 1e-30, 0},
        {__LINE__, "1E400", 0, 0, HUGE_VAL, 0},
        {__LINE__, "-1E400", 0, 0, -HUGE_VAL, 0},
        {__LINE__, "1E-400", 0, 0, 0, 0},
        {__LINE__, "4.9E-324", 0, 0, 4.9e-324, 0},
        {__LINE__, "1,5", 0, 0, 0, bad_number},
        {__LINE__, "1.5x", 0, 0, 0, bad_number},
        {__LINE__, "1.2.3", 0, 0, 0, bad_number},
        {__LINE__, "--1", 0, 0, 0, bad_number},
        {__LINE__, "1-", 0, 0, 0, bad_number},
        {__LINE__, "1.5E", 0, 0, 0, bad_number},
        {__LINE__, "1.5E+", 0, 0, 0, bad_number},
        {__LINE__, "E", 0, 0, 0, bad_number},
        {__LINE__, "E5", 0, 0, 0, bad_number},
        {__LINE__, "-.D5", 0, 0, 0, bad_number},
        {__LINE__, "1.5E2.0", 0, 0, 0, bad_number},
        {__LINE__, "\t1", 0, 0, 0, bad_number},
        {__LINE__, "1234567890123456789012345678901", 0, 0, 0, bad_number},
        {__LINE__, "1.1234567890123456789012345678901", 0, 0, 0, bad_number},
        {__LINE__, "1E0000000000000000000000000000001", 0, 0, 0, bad_number},
    };
    for (const RealCase &c : cases) {
        SCOPED_TRACE(c.line);
        // Starts off zero so that a blank field has to store its zero; a target left untouched
        // would fail.
        double x = -99;
        int err = rio::read_real(c.field, int(std::strlen(c.field)), c.d, c.k, x);
        EXPECT_EQ(err, c.err);
        if (c.err == 0) {
            // Compared exactly, since the conversion must be correctly rounded. The sign of a zero
            // goes unchecked because -0.0 equals 0.
            EXPECT_EQ(x, c.value);
        }
    }
}

TEST(ReadReal, RoundsToTheTargetsPrecision) {
    float f = 0;
    ASSERT_EQ(rio::read_real("0.1", 3, 0, 0, f), 0);
    EXPECT_EQ(f, 0.1f);
    ASSERT_EQ(rio::read_real("16777217", 8, 0, 0, f), 0);
    EXPECT_EQ(f, 16777216.0f); // halfway between two floats: the even one
    ASSERT_EQ(rio::read_real("0.1000000000000000055511151231257827", 36, 0, 0, f), bad_number);
    // Above the largest float, about 3.4E38, though well within a double. The range that counts is
    // the target's, and passing it still returns 0.
    ASSERT_EQ(rio::read_real("1E39", 4, 0, 0, f), 0);
    EXPECT_EQ(f, HUGE_VALF);
    double x = 0;
    // Just above the half between 1 and the next double: correct rounding goes up.
    ASSERT_EQ(rio::read_real("1.000000000000000111022302462516", 32, 0, 0, x), 0);
    // The half is 1.11022302462515654E-16 above 1 and the field says 1.11022302462516E-16. A
    // reader that kept only 17 digits would see 1.0000000000000001 and wrongly give 1.
    EXPECT_EQ(x, 1.0000000000000002);
}

// The fraction is dropped toward zero before the range is checked, so 2147483647.9 still fits
// while 2147483648 does not. 1E400, an infinity as a double, must end in integer_range too.
TEST(ReadReal, IntoAnIntegerTruncates) {
    const struct {
        int line;
        const char *field;
        std::int32_t value;
        int err;
    } cases[] = {
        {__LINE__, "3.99", 3, 0},
        {__LINE__, "-3.99", -3, 0},
        {__LINE__, "2147483647.9", 2147483647, 0},
        {__LINE__, "-2147483648.9", INT32_MIN, 0},
        {__LINE__, "2147483648", 0, integer_range},
        {__LINE__, "3E9", 0, integer_range},
        {__LINE__, "1E400", 0, integer_range},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        std::int32_t v = -99;
        EXPECT_EQ(rio::read_real(c.field, int(std::strlen(c.field)), 0, 0, v), c.err);
        if (c.err == 0) {
            EXPECT_EQ(v, c.value);
        }
    }
}

// A point or an exponent is bad_number here even when the value is whole, as in "1.0" and "1E2".
// Too large a value is integer_range, until the digits themselves are too many and the field is
// bad_number.
TEST(ReadInt, Fields) {
    const struct {
        int line;
        const char *field;
        std::int32_t value;
        int err;
    } cases[] = {
        {__LINE__, "  12", 12, 0},
        {__LINE__, "-7", -7, 0},
        {__LINE__, "+ 7", 7, 0},
        {__LINE__, "    ", 0, 0},
        {__LINE__, " 1 2", 12, 0},
        {__LINE__, "-", 0, 0},
        {__LINE__, "2147483647", INT32_MAX, 0},
        {__LINE__, "-2147483648", INT32_MIN, 0},
        {__LINE__, "2147483648", 0, integer_range},
        {__LINE__, "-999999999999999999999999999999", 0, integer_range},
        {__LINE__, "1.0", 0, bad_number},
        {__LINE__, "1E2", 0, bad_number},
        {__LINE__, "1-", 0, bad_number},
        {__LINE__, "+-1", 0, bad_number},
        {__LINE__, "1234567890123456789012345678901", 0, bad_number},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        std::int32_t v = -99;
        EXPECT_EQ(rio::read_int(c.field, int(std::strlen(c.field)), v), c.err);
        if (c.err == 0) {
            EXPECT_EQ(v, c.value);
        }
    }
}

// Input lines as the walk reads them: a blank for every column beyond the line's end.
struct Lines {
    // Holds the lines without their end characters. At least one is needed, because get() indexes
    // the current row unconditionally.
    std::vector<std::string> lines;
    std::size_t row = 0, col = 0;
    // Never fails, which is what lets a format run past a short line. The cast keeps bytes above
    // 127 from turning negative.
    int get() {
        const std::string &l = lines[row];
        return col < l.size() ? static_cast<unsigned char>(l[col++]) : ' ';
    }
    // At the last line the position stays as it is, so row remains a valid index after
    // end_of_file. Otherwise the unread rest of the current line is dropped.
    int next_line() {
        if (row + 1 == lines.size())
            return rio::end_of_file;
        ++row;
        col = 0;
        return 0;
    }
};

// The target list lives until the calling expression ends, so the pointers handed to read_targets
// stay good for the whole walk.
int read(const rio::Format &f, std::vector<std::string> lines,
         std::initializer_list<rio::Target> targets, std::size_t *rows = nullptr) {
    Lines in{std::move(lines)};
    int err = rio::read_targets(f, targets.begin(), targets.end(), in);
    // Counts the line the walk stopped in, so one that never moves on gives 1. It is set after an
    // error as well.
    if (rows)
        *rows = in.row + 1;
    return err;
}

TEST(ReadFields, ObservationRecordEndingEarly) {
    static constexpr rio::Format f{"(5X,F12.5,7X,3A,1X)"};
    double t = 0;
    // The texts start as "x" to prove that columns beyond the line's end are stored as blanks and
    // not passed over.
    auto a = rio::make_text<1>("x"), b = a, c = a;
    // 5X passes "obs: " and F12.5 takes the twelve characters left, so 7X, 3A and 1X all lie
    // beyond the end.
    ASSERT_EQ(read(f, {"obs: 2450123.4567"}, {t, a, b, c}), 0);
    EXPECT_EQ(t, 2450123.4567);
    EXPECT_EQ(std::string(rio::view(a)) + std::string(rio::view(b)) + std::string(rio::view(c)),
              "   ");

    static constexpr rio::Format g{"(7X,F12.5,30X,F8.3,1X)"};
    double m = 0, mag = 0;
    // The dots fill the 30X columns. F8.3 starting a column early would pick up a second point and
    // fail with bad_number.
    ASSERT_EQ(read(g, {"       2450123.4567" + std::string(30, '.') + "  12.345"}, {m, mag}), 0);
    EXPECT_EQ(m, 2450123.4567);
    EXPECT_EQ(mag, 12.345);
}

TEST(ReadFields, TextFields) {
    static constexpr rio::Format a60{"(A60)"};
    rio::Text<60> comment;
    ASSERT_EQ(read(a60, {"ten chars!"}, {comment}), 0);
    EXPECT_EQ(std::string(rio::view(comment)), "ten chars!" + std::string(50, ' '));

    // Aw wider than the target takes the field's last characters; narrower pads.
    static constexpr rio::Format aw{"(A5,A2,A)"};
    rio::Text<3> x, y, z;
    // The bare A takes its width from the target, three characters here, and leaves the "k"
    // unread.
    ASSERT_EQ(read(aw, {"abcdefghijk"}, {x, y, z}), 0);
    EXPECT_EQ(std::string(rio::view(x)), "cde");
    EXPECT_EQ(std::string(rio::view(y)), "fg ");
    EXPECT_EQ(std::string(rio::view(z)), "hij");
}

TEST(ReadFields, NumbersOfEitherKindUnderEitherDescriptor) {
    static constexpr rio::Format f{"(I3,F6.2,1X,I2,F4.0)"};
    double a = 0;
    float b = 0;
    std::int32_t c = 0, d = 0;
    // The columns split as " 42", " 12345", a blank, "-7" and " 3.9". F6.2 finds no point and
    // makes 123.45 of the digits; F4.0 into an integer truncates to 3.
    ASSERT_EQ(read(f, {" 42 12345 -7 3.9"}, {a, b, c, d}), 0);
    EXPECT_EQ(a, 42.0);
    EXPECT_EQ(b, 123.45f);
    EXPECT_EQ(c, -7);
    EXPECT_EQ(d, 3);
}

TEST(ReadFields, ReversionReadsTheNextLine) {
    static constexpr rio::Format f{"(2F5.1)"};
    double v[5] = {};
    std::size_t rows;
    // Two fields a line put five targets on three lines. The third value comes from the second
    // line, so the "  9.9" left on the first is never read.
    ASSERT_EQ(
        read(f, {"  1.0  2.0  9.9", "  3.0  4.0", "  5.0"}, {v[0], v[1], v[2], v[3], v[4]}, &rows),
        0);
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(v[2], 3.0);
    EXPECT_EQ(v[4], 5.0);
    // The third target needs a second line, and there is none.
    EXPECT_EQ(read(f, {"  1.0  2.0"}, {v[0], v[1], v[2]}), rio::end_of_file);
}

TEST(ReadFields, Errors) {
    double x = 0;
    std::int32_t i = 0;
    auto t = rio::make_text<4>("");
    EXPECT_EQ(read(rio::Format("(F5.1)"), {"  1,5"}, {x}), bad_number);
    EXPECT_EQ(read(rio::Format("(I5)"), {"  1.5"}, {i}), bad_number);
    EXPECT_EQ(read(rio::Format("('x',F5.1)"), {"  1.5"}, {x}), rio::format_literal_input);
    // The kind of the target decides, not the characters: "  1.5" would be a good number under
    // F5.1.
    EXPECT_EQ(read(rio::Format("(A)"), {"  1.5"}, {x}), rio::format_item_kind);
    EXPECT_EQ(read(rio::Format("(F5.1)"), {"  1.5"}, {t}), rio::format_item_kind);
    // With no data descriptor, reversion could never reach the target, so the walk has to report
    // an error to end.
    EXPECT_EQ(read(rio::Format("(2X)"), {"  1.5"}, {x}), rio::format_no_data);
}

} // namespace
