// Free-form reads from a file unit: separators, null values, repeat counts, texts and the
// numeric forms, and how a read ends its lines.
#include "io_fixture.h"
#include "recordio/error_numbers.h"
#include "recordio/recordio.h"
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using rio::Handling;

class ListRead : public InTempDir {
  protected:
    // Connects unit 2 to a new file holding bytes; returns its name.
    std::string give(const std::string &bytes) {
        static int n = 0; // units outlive a test: every file gets a name of its own
        std::string name = "in" + std::to_string(n++) + ".txt";
        put_file(name, bytes);
        rio::connect(2, name);
        return name;
    }
};

struct DoubleCase {
    int line;
    const char *input;
    int err;     // what the read reports: ok, or the error number of its failure
    double want; // the target starts as -1, so a null value leaves -1
};

TEST_F(ListRead, OneDoubleTarget) {
    const DoubleCase cases[] = {
        {__LINE__, "2450123.456\r\n", rio::ok, 2450123.456},
        {__LINE__, "  2450123.456  further words\r\n", rio::ok, 2450123.456},
        {__LINE__, "\r\n5\r\n", rio::ok, 5},
        {__LINE__, ",\r\n", rio::ok, -1},
        {__LINE__, "/\r\n", rio::ok, -1},
        {__LINE__, "2450123,5\r\n", rio::ok, 2450123},
        {__LINE__, "1.5d2\r\n", rio::ok, 150},
        {__LINE__, "1.5D2\r\n", rio::ok, 150},
        {__LINE__, "1.5e-2\r\n", rio::ok, 0.015},
        {__LINE__, "1.5E+2\r\n", rio::ok, 150},
        {__LINE__, "1.5+3\r\n", rio::ok, 1500},
        {__LINE__, "1.5-1\r\n", rio::ok, 0.15},
        {__LINE__, "-\r\n", rio::ok, 0},
        {__LINE__, "+ 7\r\n", rio::ok, 0},
        {__LINE__, ".5\r\n", rio::ok, 0.5},
        {__LINE__, "-7.\r\n", rio::ok, -7},
        {__LINE__, "\t3\t\r\n", rio::ok, 3},
        {__LINE__, "2*4.5\r\n", rio::ok, 4.5},
        {__LINE__, "3*\r\n", rio::ok, -1},
        {__LINE__, "123456789012345678901234567890\r\n", rio::ok, 123456789012345678901234567890.0},
        {__LINE__, "0.123456789012345678901234567890\r\n", rio::ok,
         0.123456789012345678901234567890},
        {__LINE__, "1e-400\r\n", rio::ok, 0},
        {__LINE__, "7", rio::ok, 7},   // a last line without a line end
        {__LINE__, "8\n", rio::ok, 8}, // a lone LF ends a line too
        {__LINE__, "abc\r\n", rio::no_separator, -1},
        {__LINE__, "12x\r\n", rio::no_separator, -1},
        {__LINE__, "1e\r\n", rio::no_separator, -1},
        {__LINE__, "1234567890123456789012345678901\r\n", rio::bad_number, -1},
        {__LINE__, "0*5\r\n", rio::zero_repeat, -1},
        {__LINE__, "1e999\r\n", rio::bad_number, -1},
        {__LINE__, "", rio::end_of_file, -1},
        {__LINE__, "\r\n\r\n", rio::end_of_file, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        give(c.input);
        double x = -1;
        EXPECT_EQ(rio::read_list(2, {x}, Handling::end).code, c.err);
        EXPECT_DOUBLE_EQ(x, c.want);
    }
}

TEST_F(ListRead, IntegersAreCutTowardZeroAndRangeChecked) {
    struct Case {
        int line;
        const char *input;
        int err;
        std::int32_t want;
    } cases[] = {
        {__LINE__, "3.99\r\n", rio::ok, 3},
        {__LINE__, "-3.7\r\n", rio::ok, -3},
        {__LINE__, "1e3\r\n", rio::ok, 1000},
        {__LINE__, "1.9\r\n", rio::ok, 1},
        {__LINE__, "2147483647\r\n", rio::ok, 2147483647},
        {__LINE__, "-2147483648\r\n", rio::ok, INT32_MIN},
        {__LINE__, "2147483648\r\n", rio::integer_range, -1},
        {__LINE__, "1e10\r\n", rio::integer_range, -1},
        {__LINE__, "-1e300\r\n", rio::integer_range, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        give(c.input);
        std::int32_t v = -1;
        EXPECT_EQ(rio::read_list(2, {v}, Handling::end).code, c.err);
        EXPECT_EQ(v, c.want);
    }
}

TEST_F(ListRead, SinglesRoundFromTheDecimalText) {
    give("0.1 16777217\r\n");
    float a = 0, b = 0;
    ASSERT_TRUE(rio::read_list(2, {a, b}));
    EXPECT_EQ(a, 0.1f);
    EXPECT_EQ(b, 16777216.0f);
}

// Every number, double or single, is the correctly rounded value of its text, as the C
// library's strtod and strtof give it: around 2^53 and 2^24, the exact powers of ten up to
// 10^22 and 10^10 and just past them, 19 and 20 digits, and random texts of every length.
TEST_F(ListRead, NumbersRoundOnceFromTheirText) {
    std::vector<std::string> texts = {
        "9007199254740992",
        "9007199254740993",
        "9007199254740995",
        "900719925474099.3e1",
        "16777216",
        "16777217",
        "16777219",
        "1677721.7e1",
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "3e10",
        "3e11",
        "7e-10",
        "7e-11",
        "1234567890123456789",
        "12345678901234567891",
        "0.1",
        "-0.0",
        "-0",
        "0e5",
        "2450002.00242",
        "-2450002.00242",
        ".000000000000000000001",
        "123456789.123456789e-5",
        "4503599627370497.5",
        "3.4028234e38",
        "5e-324",
    };
    std::mt19937_64 random(15);
    for (int i = 0; i < 3000; ++i) {
        std::string t = random() % 2 ? "-" : "";
        int digits = 1 + static_cast<int>(random() % 24);
        int point = static_cast<int>(random() % (digits + 1));
        for (int j = 0; j < digits; ++j) {
            if (j == point)
                t += '.';
            t += static_cast<char>('0' + random() % 10);
        }
        if (random() % 2)
            t += "e" + std::to_string(static_cast<int>(random() % 45) - 30); // within a single
        texts.push_back(t);
    }
    std::string file;
    for (const auto &t : texts)
        file += t + " " + t + "\r\n";
    give(file);
    for (const auto &t : texts) {
        SCOPED_TRACE(t);
        double x = -1;
        float f = -1;
        ASSERT_TRUE(rio::read_list(2, {x, f}));
        double want_x = std::strtod(t.c_str(), nullptr);
        float want_f = std::strtof(t.c_str(), nullptr);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(want_x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(want_f));
    }
}

TEST_F(ListRead, TextsQuotedBareCutAndPadded) {
    struct Case {
        int line;
        const char *input;
        const char *want; // 8 characters
    } cases[] = {
        {__LINE__, "ko.cat\r\n", "ko.cat  "},
        {__LINE__, "a/b.dat\r\n", "a       "},
        {__LINE__, "'KO Aql'\r\n", "KO Aql  "},
        {__LINE__, "\"it''s\"\r\n", "it''s   "},
        {__LINE__, "'it''s'\r\n", "it's    "},
        {__LINE__, "'abc\r\ndef'\r\n", "abcdef  "},
        {__LINE__, "averyverylongname\r\n", "averyver"},
        {__LINE__, "12345678901\r\n", "12345678"},
        {__LINE__, ",\r\n", "previous"},
        {__LINE__, "2*xy\r\n", "xy      "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        give(c.input);
        rio::Text<8> t = rio::make_text<8>("previous");
        EXPECT_TRUE(rio::read_list(2, {t}, Handling::end));
        EXPECT_EQ(std::string(rio::view(t)), c.want);
    }
}

// A target longer than any line buffer is filled to its end all the same.
TEST_F(ListRead, LongTextTargetsAreCutOrPaddedWhole) {
    const std::string word(280, 'w'), longer(310, 'v');
    give(word + "\r\n" + longer + "\r\n" + "2*'" + word + "'\r\n");
    rio::Text<300> t{}, u{};
    t.fill('#');
    ASSERT_TRUE(rio::read_list(2, {t}));
    EXPECT_EQ(std::string(rio::view(t)), word + std::string(20, ' '));
    ASSERT_TRUE(rio::read_list(2, {t}));
    EXPECT_EQ(std::string(rio::view(t)), std::string(300, 'v'));
    t.fill('#');
    u.fill('#');
    ASSERT_TRUE(rio::read_list(2, {t, u})); // a repeated value is kept whole for each target
    EXPECT_EQ(std::string(rio::view(t)), word + std::string(20, ' '));
    EXPECT_EQ(std::string(rio::view(u)), word + std::string(20, ' '));
}

TEST_F(ListRead, SeveralTargetsNullsRepeatsAndSlash) {
    give("1,,3\r\n"
         "2*7 8\r\n"
         "4 /\r\n"
         "5\r\n6\r\n"
         "3*'ab' \r\n");
    double a = 0, b = -1, c = 0;
    ASSERT_TRUE(rio::read_list(2, {a, b, c}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 3);
    std::int32_t i = 0, j = 0, k = 0;
    ASSERT_TRUE(rio::read_list(2, {i, j, k}));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(j, 7);
    EXPECT_EQ(k, 8);
    a = b = c = -1;
    ASSERT_TRUE(rio::read_list(2, {a, b, c})); // the slash leaves the rest as they are
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, -1);
    ASSERT_TRUE(rio::read_list(2, {a, b})); // the values go on over the next line
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    rio::Text<3> t1{}, t2{}, t3{};
    ASSERT_TRUE(rio::read_list(2, {t1, t2, t3}));
    EXPECT_EQ(std::string(rio::view(t3)), "ab ");
}

TEST_F(ListRead, EachReadStartsOnAFreshLineAndEndsItsLast) {
    give("1 2\r\n3\r\n\r\nlast");
    double x = 0;
    ASSERT_TRUE(rio::read_list(2, {x}));
    EXPECT_EQ(x, 1); // the 2 is discarded with the rest of its line
    ASSERT_TRUE(rio::read_list(2, {x}));
    EXPECT_EQ(x, 3);
    EXPECT_TRUE(rio::read_list(2, {})); // a read with no targets takes one line, an empty one too
    EXPECT_TRUE(rio::read_list(2, {}));
    EXPECT_FALSE(rio::read_list(2, {}, Handling::end));  // and then meets the end of the file
    EXPECT_FALSE(rio::read_list(2, {x}, Handling::end)); // which stays until a rewind
    rio::rewind(2);
    ASSERT_TRUE(rio::read_list(2, {x}));
    EXPECT_EQ(x, 1);
}

TEST_F(ListRead, AFailedReadSkipsTheRestOfItsRecord) {
    give("1 x 3\r\n4\r\n");
    double a = 0, b = 0;
    EXPECT_FALSE(rio::read_list(2, {a, b}, Handling::end));
    EXPECT_EQ(a, 1);
    ASSERT_TRUE(rio::read_list(2, {a}));
    EXPECT_EQ(a, 4);
}

TEST_F(ListRead, CarriageReturnTakesTheNextByteAlong) {
    give("1\rX2\r\n");
    double a = 0, b = 0;
    ASSERT_TRUE(rio::read_list(2, {a, b}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(ListRead, VeryLongLinesAreStreamed) {
    std::string line(1000000, ' ');
    line += "42 ";
    line += std::string(1000000, 'z');
    give(line + "\r\n7\r\n");
    double x = 0;
    ASSERT_TRUE(rio::read_list(2, {x}));
    EXPECT_EQ(x, 42);
    ASSERT_TRUE(rio::read_list(2, {x}));
    EXPECT_EQ(x, 7);
    give(std::string(5000, '9') + "\r\n");
    EXPECT_FALSE(rio::read_list(2, {x}, Handling::end));
}

TEST_F(ListRead, ALineTakenAtOnceLeavesTheFileAsTheCharacterReadDoes) {
    // plain numbers are read from the line taken at once; the repeat, the line without
    // blanks after its number and the line longer than the bytes taken at once are not
    std::string longer(300, ' ');
    const std::string input = "1.5 -2 x\r\n"
                              "3*4\r\n"
                              "7\rX8\r\n"
                              "  -9.\t\n"
                              "5x\r\n" +
                              longer + "6\r\n" + "10 11,\r\n" + "gone\r\n";
    const std::string name = give(input);
    double a = 0, b = 0;
    struct Step {
        int targets;
        double a, b;
    };
    const Step steps[] = {{2, 1.5, -2}, {2, 4, 4}, {1, 7, 4}, {1, 8, 4}, {1, -9, 4}};
    long records = 0;
    for (const Step &s : steps) {
        ASSERT_TRUE(s.targets == 2 ? rio::read_list(2, {a, b}) : rio::read_list(2, {a}));
        EXPECT_EQ(a, s.a);
        EXPECT_EQ(b, s.b);
        EXPECT_EQ(rio::records_read(2), ++records);
    }
    EXPECT_FALSE(rio::read_list(2, {a}, Handling::end));
    ASSERT_TRUE(rio::read_list(2, {a}));
    EXPECT_EQ(a, 6);
    ASSERT_TRUE(rio::read_list(2, {a, b}));
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 11);
    EXPECT_EQ(rio::records_read(2), 8);
    // a write cuts the file just after the last line read
    rio::write_fmt(2, rio::Format("(A3)"), {"new"});
    rio::close_all();
    EXPECT_EQ(file(name), input.substr(0, input.size() - 6) + "new\r\n");
}

TEST_F(ListRead, APlainReadFailureEndsTheProgramWithTheReport) {
    give("abc\r\n");
    double x = 0;
    EXPECT_EXIT(rio::read_list(2, {x}), ::testing::ExitedWithCode(4), "Error 112.*Unit=2");
    EXPECT_EXIT(
        {
            rio::connect(2, "empty.txt");
            rio::read_list(2, {x});
        },
        ::testing::ExitedWithCode(4), "Error 94");
}

} // namespace
