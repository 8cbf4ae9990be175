// Record formats: every format of the program parses; malformed ones are refused; the walk
// hands out descriptors, literals and moves in order, with reversion; records built by
// the walk have their fields in the right columns.
#include "recordio/fixed_walk.h"
#include "recordio/format.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using rio::Format;

// Every record format the program uses.
constexpr const char *SURVEY[] = {
    "(12A)",
    "(A)",
    "(A60)",
    "(5X,F12.5,7X,3A,1X)",
    "(7X,F12.5,30X,F8.3,1X)",
    "(1X,A5,1X,F12.8,1X,A5,1X,F11.2,1X,A7,1X,F15.7)",
    "(1X,A5,1X,F12.8,1X,A5,1X,F11.4,1X,A7,1X,F15.7)",
    "(1X,I2,1X,I2,1X,F4.1,1X,I3,1X,I2,1X,F4.1,1X,F6.1,1X,F6.3,1X,F3.1,1X,F14.10,1X,F13.5,1X,F3.1)",
    "(F14.5,1X,I4,1X,F14.5,1X,F14.5,1X,F9.3,1X,F14.5)",
    "(1X,F14.5,1X,F5.2,1X,F5.2,1X,F14.5)",
    "(15(F5.2,1X))",
    "(F13.5,1X,F5.2,1X,A60)",
    "(F13.5,1X,F5.2,1X,A1,1X,I1,1X,A1,1X,I1,1X,A1,1X,A60)",
    "(2F20.10)",
    "(8(1P,E15.4))",
    "(7X,'A',14X,'B',14X,'C',12X,'SIGMA')",
};

constexpr bool all_parse() {
    for (const char *f : SURVEY)
        if (!Format(f).valid())
            return false;
    return true;
}
static_assert(all_parse(), "a record format of the program does not parse");

TEST(FormatParse, MalformedFormatsAreRefused) {
    const struct {
        int line;
        const char *text;
        int err;
    } cases[] = {
        {__LINE__, "", rio::format_syntax},
        {__LINE__, "A5", rio::format_syntax},
        {__LINE__, "(A5", rio::format_syntax},
        {__LINE__, "(A5))", rio::format_syntax},
        {__LINE__, "(A5) x", rio::format_syntax},
        {__LINE__, "(A5,)", rio::format_syntax},
        {__LINE__, "(,A5)", rio::format_syntax},
        {__LINE__, "(A5,,I2)", rio::format_syntax},
        {__LINE__, "(A5 I2)", rio::format_syntax},
        {__LINE__, "(0X)", rio::format_syntax},
        {__LINE__, "(0A5)", rio::format_syntax},
        {__LINE__, "(0(A5))", rio::format_syntax},
        {__LINE__, "(F5)", rio::format_syntax},
        {__LINE__, "(F5.)", rio::format_syntax},
        {__LINE__, "(F.2)", rio::format_syntax},
        {__LINE__, "(I)", rio::format_syntax},
        {__LINE__, "(I0)", rio::format_syntax},
        {__LINE__, "(F1000.2)", rio::format_syntax},
        {__LINE__, "(P,F5.2)", rio::format_syntax},
        {__LINE__, "(-1X)", rio::format_syntax},
        {__LINE__, "(3'ab')", rio::format_syntax},
        {__LINE__, "('ab)", rio::format_syntax},
        {__LINE__, "(Q5)", rio::format_syntax},
        {__LINE__, "(/)", rio::format_syntax},
        {__LINE__, "(((((((((((A)))))))))))", rio::format_nesting}, // a tenth level
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        Format f(c.text);
        EXPECT_FALSE(f.valid());
        EXPECT_EQ(f.error(), c.err);
    }
}

TEST(FormatParse, AcceptedForms) {
    static_assert(Format("((((((((((A))))))))))").valid()); // nine levels
    static_assert(Format("(1PE15.4)").valid());
    static_assert(Format(" ( 1X , a5 , f5.2 ) ").valid());
    static_assert(Format("()").valid());
    static_assert(Format("(-2P,E12.4)").valid());
    static_assert(Format("(X,'it''s',\"q\")").valid());
    // Too many descriptors for the fixed node table.
    std::string many = "(";
    for (int i = 0; i < rio::FORMAT_NODES_MAX; ++i)
        many += "I1,";
    many += "I1)";
    EXPECT_EQ(Format(many.c_str()).error(), rio::format_syntax);
}

// The steps of a walk for n items, written as "F5.2 1X 'A' / ..." ("/" for a new record,
// "!173" for an error).
std::string trace(const Format &f, int n) {
    EXPECT_TRUE(f.valid());
    rio::FormatWalker walk(f);
    std::string out;
    for (int guard = 0; guard < 1000; ++guard) {
        rio::Step s = walk.next(n > 0);
        if (!out.empty() && s.kind != rio::Step::done)
            out += ' ';
        switch (s.kind) {
        case rio::Step::data:
            --n;
            if (s.edit.k != 0) {
                out += std::to_string(s.edit.k);
                out += 'P';
            }
            out += s.edit.letter;
            if (s.edit.w >= 0)
                out += std::to_string(s.edit.w);
            if (s.edit.letter == 'F' || s.edit.letter == 'E') {
                out += '.';
                out += std::to_string(s.edit.d);
            }
            break;
        case rio::Step::literal:
            out += '\'';
            out.append(s.text, s.n);
            out += '\'';
            break;
        case rio::Step::skip:
            out += std::to_string(s.n);
            out += 'X';
            break;
        case rio::Step::next_record:
            out += "/";
            break;
        case rio::Step::done:
            return out;
        case rio::Step::error:
            out += '!';
            return out + std::to_string(s.n);
        }
    }
    return out + " ...";
}

TEST(FormatWalk, Steps) {
    const struct {
        int line;
        const char *format;
        int items;
        const char *steps;
    } cases[] = {
        {__LINE__, "(3I2)", 5, "I2 I2 I2 / I2 I2"},
        {__LINE__, "(2(A,2(I1)))", 6, "A I1 I1 A I1 I1"},
        // Reversion to the last top-level group with its count, or to the start.
        {__LINE__, "(I2,2(F5.2,1X))", 6, "I2 F5.2 1X F5.2 1X / F5.2 1X F5.2 1X / F5.2 1X"},
        {__LINE__, "(A,(I2),F3.1,(I1,I2))", 6, "A I2 F3.1 I1 I2 / I1"},
        {__LINE__, "(A,'=')", 2, "A '=' / A '='"},
        // After the last item: literals and moves up to the next data descriptor or the end.
        {__LINE__, "(A,'x',2X,I2,'y')", 1, "A 'x' 2X"},
        {__LINE__, "(7X,'A',14X,'B',14X,'C',12X,'SIGMA')", 0, "7X 'A' 14X 'B' 14X 'C' 12X 'SIGMA'"},
        {__LINE__, "('x',I2)", 0, "'x'"},
        {__LINE__, "(X,'it''s')", 0, "1X 'it's'"},
        // The scale factor holds for the rest of the statement, over reversion as well.
        {__LINE__, "(E9.2,1P,E9.2,F5.1)", 4, "E9.2 1PE9.2 1PF5.1 / 1PE9.2"},
        {__LINE__, "(1PE15.4)", 2, "1PE15.4 / 1PE15.4"},
        // Errors.
        {__LINE__, "('x')", 1, "'x' !173"},
        {__LINE__, "()", 1, "!173"},
        {__LINE__, "(I2,'x')", 2, "I2 'x' / I2 'x'"},
        {__LINE__, "(-4P,E15.4)", 1, "!171"},
        {__LINE__, "(-3P,E15.4)", 1, "-3PE15.4"},
        {__LINE__, "(5P,E15.4)", 1, "5PE15.4"},
        {__LINE__, "(6P,E15.4)", 1, "!171"},
        {__LINE__, "(6P,F5.1)", 1, "6PF5.1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(trace(Format(c.format), c.items), c.steps);
    }
}

// A recording sink: the records the walk builds, with the column moves of the record
// layer (a gap is filled with blanks only when a character follows).
struct Records {
    std::vector<std::string> lines{""};
    int col = 0;
    void put(const char *s, int n) {
        std::string &l = lines.back();
        if (int(l.size()) < col)
            l.resize(col, ' ');
        l.replace(col, n, s, n);
        col += n;
    }
    void skip(int n) { col += n; }
    int next_record() {
        lines.emplace_back();
        col = 0;
        return 0;
    }
};

std::vector<std::string> write(const Format &f, std::initializer_list<rio::Item> items,
                               int expect_err = 0) {
    Records r;
    EXPECT_EQ(rio::write_items(f, items.begin(), items.end(), r), expect_err);
    return r.lines;
}

TEST(FormatWrite, FifteenFieldsALineWithoutTrailingBlanks) {
    static constexpr Format f{"(15(F5.2,1X))"};
    std::vector<rio::Item> items;
    for (int i = 1; i <= 20; ++i)
        items.emplace_back(i * 0.5);
    Records r;
    ASSERT_EQ(rio::write_items(f, items.data(), items.data() + items.size(), r), 0);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].size(), 15u * 6 - 1);
    EXPECT_EQ(r.lines[1], " 8.00  8.50  9.00  9.50 10.00");
    EXPECT_EQ(r.lines[0].substr(0, 12), " 0.50  1.00 ");
}

TEST(FormatWrite, ThreeScaledExponentFieldsOnOneLine) {
    static constexpr Format f{"(8(1P,E15.4))"};
    auto lines = write(f, {0.00123456, -1234.5678, 0.0});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "     1.2346E-03    -1.2346E+03     0.0000E+00");
}

TEST(FormatWrite, HeadingLettersInTheirColumns) {
    static constexpr Format f{"(7X,'A',14X,'B',14X,'C',12X,'SIGMA')"};
    auto lines = write(f, {});
    ASSERT_EQ(lines.size(), 1u);
    const std::string &l = lines[0];
    ASSERT_EQ(l.size(), 55u);
    EXPECT_EQ(l[7], 'A');  // column 8
    EXPECT_EQ(l[22], 'B'); // column 23
    EXPECT_EQ(l[37], 'C'); // column 38
    EXPECT_EQ(l.substr(50), "SIGMA");
    EXPECT_EQ(l.find_first_not_of(' '), 7u);
}

TEST(FormatWrite, MixedRecords) {
    static constexpr Format oc{"(1X,A5,1X,F12.8,1X,A5,1X,F11.2,1X,A7,1X,F15.7)"};
    auto lines = write(oc, {"E =", 123.5, "O-C =", -0.006, "Mobs =", 2450000.123456789});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "   E = 123.50000000 O-C =       -0.01  Mobs = 2450000.1234568");

    // Hours and degrees held as doubles under I, day numbers as integers under F.
    static constexpr Format star{"(1X,I2,1X,I2,1X,F4.1,1X,I3)"};
    EXPECT_EQ(write(star, {5.0, 59.9, 12.25, -23.7})[0], "  5 59 12.3 -23");
    static constexpr Format days{"(F14.5,1X,I4)"};
    EXPECT_EQ(write(days, {2450123, 17})[0], " 2450123.00000   17");

    // A takes the text as it is; the record keeps a long text whole.
    static constexpr Format a{"(A,'|',A3,'|')"};
    EXPECT_EQ(write(a, {"abcdef", "x"})[0], "abcdef|  x|");
}

TEST(FormatWrite, ErrorsOfTheWalk) {
    write(Format("(A5)"), {1.5}, rio::format_item_kind);
    write(Format("(I5)"), {"text"}, rio::format_item_kind);
    write(Format("('x')"), {1}, rio::format_no_data);
    write(Format("(2P,E10.0)"), {1.0}, rio::format_scale);
    // Counts nested around no data descriptor end in the error, not in a walk for ever.
    write(Format("(32767(32767(32767(1X))))"), {1}, rio::format_no_data);
    write(Format("(32767(32767(32767())))"), {1}, rio::format_no_data);
}

// Formats without groups or scale factors take a straight path through their nodes; it
// writes the same records, and fails with the same error, as the general walk.
TEST(FormatWrite, FlatFormatsWriteAsTheGeneralWalk) {
    const char *formats[] = {
        "(3I2)",
        "(3I2,'x')",
        "(A,'=')",
        "(A,'x',2X,I2,'y')",
        "(7X,'A',14X,'B')",
        "('x',I2)",
        "('x')",
        "(I2,'x')",
        "(E9.2)",
        "(E9.0)",
        "(2A3,I2,F6.1)",
        "(A)",
        "(F5.1,2X)",
        "(1X,A5,1X,F12.8,1X,A5,1X,F11.2,1X,A7,1X,F15.7)",
    };
    const std::vector<rio::Item> mixed = {
        "o-c= ", 0.00242f, "E= ", 2.0f, ",Mobs= ", 2450002.00242, 7, -2.5, "abcd", 12345};
    const std::vector<rio::Item> numbers = {3, -41, 0.125, 1e9, -7.75f, 99, 0.0, 1.0f / 3};
    for (const char *text : formats) {
        const Format f(text);
        ASSERT_TRUE(f.valid()) << text;
        ASSERT_TRUE(f.flat()) << text;
        for (const auto *items : {&mixed, &numbers}) {
            for (std::size_t n = 0; n <= items->size(); ++n) {
                SCOPED_TRACE(std::string(text) + " with " + std::to_string(n) + " items");
                Records flat, walked;
                const rio::Item *first = items->data();
                int flat_err = rio::write_flat(f, first, first + n, flat);
                int walked_err = rio::write_walked(f, first, first + n, walked);
                EXPECT_EQ(flat_err, walked_err);
                EXPECT_EQ(flat.lines, walked.lines);
            }
        }
    }
    EXPECT_FALSE(Format("(2(I2))").flat());
    EXPECT_FALSE(Format("(1P,E9.2)").flat());
}

} // namespace
