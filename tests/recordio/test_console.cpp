// The console output: carriage control by the first character of every record, the line
// left open after a record, and a record's first digit taken as a spacing code.
#include "recordio/console.h"
#include "recordio/recordio.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CarriageControl, EveryFirstCharacterOfTheTable) {
    struct Case {
        int line;
        char first;
        const char *before;
    } cases[] = {
        {__LINE__, ' ', "\r\n"},
        {__LINE__, '0', "\r\n\n"},
        {__LINE__, '1', "\r\n\f"},
        {__LINE__, '+', "\r"},
        {__LINE__, '2', "\r\n\n\n"},
        {__LINE__, '5', "\r\n\n\n\n\n\n"},
        {__LINE__, '9', "\r\n\n\n\n\n\n\n\n\n\n"},
        {__LINE__, '&', ""},
        {__LINE__, 'x', "\r\n"},
        {__LINE__, '-', "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        char out[16];
        int n = rio::console::carriage_prefix(c.first, out);
        EXPECT_EQ(std::string(out, n), c.before);
    }
}

TEST(ConsoleRecords, ShownAfterTheirLineBreakAndNothingAfter) {
    static constexpr rio::Format DIGIT_FIRST{"(F13.5)"};
    static constexpr rio::Format BLANK_FIRST{"(1X,F13.5)"};
    testing::internal::CaptureStdout();
    rio::write_list(rio::CONSOLE, {"abc"});
    rio::write_list(rio::CONSOLE, {});
    rio::write_fmt(rio::CONSOLE, DIGIT_FIRST, {2450123.45678}); // the "2" spaces, unseen
    rio::write_fmt(rio::CONSOLE, BLANK_FIRST, {2450123.45678});
    std::string got = testing::internal::GetCapturedStdout();
    EXPECT_EQ(got, "\r\nabc\r\n\r\n\n\n450123.45678\r\n2450123.45678");
}

} // namespace
