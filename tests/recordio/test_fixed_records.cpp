// Fixed-column statements on real units: records in the results log and on the console,
// reads with and without end handling.
#include "io_fixture.h"
#include "recordio/recordio.h"

namespace {

using rio::Format;
using rio::Handling;
using FixedRecords = InTempDir;

TEST_F(FixedRecords, RecordsInAFileKeepTheirLeadingBlankAndNoTrailingBlanks) {
    static constexpr Format oc{"(1X,A5,1X,F12.8,1X,A5,1X,F11.2)"};
    static constexpr Format row{"(15(F5.2,1X))"};
    rio::connect(1, "oc.out");
    // A5 sets the short "E =" at the right of its field. The -0.004 rounds to zero under F11.2 and
    // is written without a minus sign.
    rio::write_fmt(1, oc, {"E =", 12.0, "O-C =", -0.004});
    // The walk stops at the F5.2 that finds no third item. The 1X before it has only moved the
    // column, so no blank ends the record.
    rio::write_fmt(1, row, {1.0, 2.0});
    rio::write_fmt(1, Format("(7X,'A',2X)"), {});
    // Closes the units before the file is read back and compared.
    rio::close_all();
    EXPECT_EQ(file("oc.out"), "   E =  12.00000000 O-C =        0.00\r\n"
                              " 1.00  2.00\r\n"
                              "       A\r\n");
}

TEST_F(FixedRecords, OnTheConsoleTheFirstCharacterIsCarriageControl) {
    static constexpr Format f{"(F13.5,1X,F5.2)"};
    ::testing::internal::CaptureStdout();
    // The value fills all 13 columns of F13.5, so its leading "2" lands in the control column and
    // is lost from the number shown.
    rio::write_fmt(rio::CONSOLE, f, {2450123.45678, 1.5});
    // Here the 1X supplies a blank as control character, which asks for a plain new line. Console
    // records begin with their line break, so nothing follows the "7".
    rio::write_fmt(rio::CONSOLE, Format("(1X,I3)"), {7});
    std::string out = ::testing::internal::GetCapturedStdout();
    // "2" asks for two empty lines above a line that starts with the second character.
    EXPECT_EQ(out, "\r\n\n\n450123.45678  1.50\r\n  7");
}

TEST_F(FixedRecords, OneRecordToTwoUnitsEndsOnEachByItsOwnConvention) {
    // reversion makes two records of the three items; the trailing 2X is no character
    static constexpr Format f{"(1X,F5.2,1X,A3,2X)"};
    rio::connect(1, "both.out");
    ::testing::internal::CaptureStdout();
    // The first record is "  1.50 abc" and the second " -2.25". The console uses up the first
    // blank of each as control; the file keeps it and closes each record with a line end.
    rio::write_fmt_both(rio::CONSOLE, 1, f, {1.5, "abc", -2.25});
    std::string out = ::testing::internal::GetCapturedStdout();
    rio::close_all();
    EXPECT_EQ(out, "\r\n 1.50 abc\r\n-2.25");
    EXPECT_EQ(file("both.out"), "  1.50 abc\r\n -2.25\r\n");
    // the second unit's failure is reported on it
    EXPECT_EXIT(rio::write_fmt_both(rio::CONSOLE, 2, f, {1.5, "abc"}), ::testing::ExitedWithCode(4),
                "Error 139: .*, Unit=2, Record=1");
}

TEST_F(FixedRecords, ReadsWithEndHandlingSkipTheBadRecord) {
    put_file("obs.dat", "     2450123.4567 min.  Pmi \r\n"
                        "     24501x3.4567       Pmi\r\n"
                        "     2450124.5\r\n");
    static constexpr Format f{"(5X,F12.5,7X,3A,1X)"};
    rio::connect(3, "obs.dat");
    double t = 0;
    rio::Text<1> a, b, c;
    // The result tests true on success, and its code tells the failures apart.
    ASSERT_TRUE(rio::read_fmt(3, f, {t, a, b, c}, Handling::end));
    EXPECT_EQ(t, 2450123.4567);
    EXPECT_EQ((std::string{a[0], b[0], c[0]}), "Pmi");
    // a letter in a number field, told apart from the end of the file
    EXPECT_EQ(rio::read_fmt(3, f, {t, a, b, c}, Handling::end).code, rio::bad_number);
    // The failed read has used up its line, so this one gets the third record and not the rest of
    // the second.
    ASSERT_TRUE(rio::read_fmt(3, f, {t, a, b, c}, Handling::end));
    EXPECT_EQ(t, 2450124.5);
    EXPECT_EQ(a[0], ' '); // beyond the line's end
    EXPECT_EQ(rio::read_fmt(3, f, {t, a, b, c}, Handling::end).code, rio::end_of_file);
}

TEST_F(FixedRecords, ReversionReadsFurtherLines) {
    put_file("two.dat", "  1  2\r\n  3\r\n  4\r\n");
    rio::connect(2, "two.dat");
    std::int32_t v[3] = {};
    // The third item reverts to the second line. The next statement starts on a fresh line, which
    // is why it reads 4.
    ASSERT_TRUE(rio::read_fmt(2, Format("(2I3)"), {v[0], v[1], v[2]}));
    EXPECT_EQ(v[2], 3);
    ASSERT_TRUE(rio::read_fmt(2, Format("(I3)"), {v[0]}));
    EXPECT_EQ(v[0], 4);
}

// Without Handling::end a failure prints its error number and exits with code 4. Each EXPECT_EXIT
// statement runs in a child process, so its connect leaves unit 2 here untouched and every block
// must connect again.
TEST_F(FixedRecords, PlainFailuresEndTheProgram) {
    put_file("bad.dat", " 1,5\r\n");
    double x = 0;
    EXPECT_EXIT(
        {
            rio::connect(2, "bad.dat");
            rio::read_fmt(2, Format("(F4.1)"), {x});
        },
        ::testing::ExitedWithCode(4), "Error 113");
    // One record for two reads: the first succeeds and the second meets the end of the file.
    put_file("one.dat", " 1.5\r\n");
    EXPECT_EXIT(
        {
            rio::connect(2, "one.dat");
            rio::read_fmt(2, Format("(F4.1)"), {x});
            rio::read_fmt(2, Format("(F4.1)"), {x});
        },
        ::testing::ExitedWithCode(4), "Error 94");
    EXPECT_EXIT(rio::write_fmt(rio::CONSOLE, Format("('x')"), {1}), ::testing::ExitedWithCode(4),
                "Error 173");
    // A malformed format can be constructed without failing; the error comes when a statement uses
    // it.
    EXPECT_EXIT(rio::write_fmt(rio::CONSOLE, Format("(A5"), {"x"}), ::testing::ExitedWithCode(4),
                "Error 174");
    // The field in bad.dat would give error 113 by itself. Error 170 shows that the literal, which
    // input does not allow, is met first.
    EXPECT_EXIT(
        {
            rio::connect(2, "bad.dat");
            rio::read_fmt(2, Format("('x',F4.1)"), {x});
        },
        ::testing::ExitedWithCode(4), "Error 170");
}

} // namespace
