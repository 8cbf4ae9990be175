// The O-C line of choice 5 on the console and in the results log: the log shows E from its
// single, the console of a file visit from the double, whether the line is edited once
// or twice.
#include "ephemeris/oc.h"
#include "recordio/recordio.h"
#include "tests/recordio/io_fixture.h"
#include <string>

namespace {

using OcLine = InTempDir;

struct EpochField {
    int line;
    double E;
    const char *console; // F11.2 of the double
    const char *log;     // F11.2 of the single: seven significant digits, then zeros
};

TEST_F(OcLine, TheLogShowsTheSingleEpochAndTheConsoleTheDouble) {
    const EpochField cases[] = {
        {__LINE__, 12, "      12.00", "      12.00"},
        {__LINE__, -3.5, "      -3.50", "      -3.50"},
        {__LINE__, 99999.5, "   99999.50", "   99999.50"},
        {__LINE__, 9999999, " 9999999.00", " 9999999.00"},
        // the single's seventh digit comes before the decimals
        {__LINE__, 1234567.5, " 1234567.50", " 1234568.00"},
        {__LINE__, 12345678, "12345678.00", "12345680.00"},
        // no single holds it: 16777216 is the nearest
        {__LINE__, 16777217, "16777217.00", "16777220.00"},
    };
    rio::connect(1, "oc.out");
    std::string console, log;
    ::testing::internal::CaptureStdout();
    for (const EpochField &c : cases) {
        write_oc_line(-0.004, c.E, 2450000.1234567, false);
        std::string head = "o-c=   -0.00400000   E=  ";
        std::string tail = " ,Mobs=  2450000.1234567";
        console += "\r\n" + head + c.console + tail;
        log += " " + head + c.log + tail + "\r\n";
    }
    std::string out = ::testing::internal::GetCapturedStdout();
    rio::close_all();
    EXPECT_EQ(out, console);
    EXPECT_EQ(file("oc.out"), log);
}

TEST_F(OcLine, AKeyboardSecondaryShowsTheSingleEpochOnBoth) {
    rio::connect(1, "oc.out");
    ::testing::internal::CaptureStdout();
    write_oc_line(0.25, 1234567.5, 2451234.5, true);
    std::string out = ::testing::internal::GetCapturedStdout();
    rio::close_all();
    std::string line = "o-c=    0.25000000   E=   1234568.00 ,Mobs=  2451234.5000000";
    EXPECT_EQ(out, "\r\n" + line);
    EXPECT_EQ(file("oc.out"), " " + line + "\r\n");
}

} // namespace
