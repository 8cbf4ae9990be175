// The compact edition's JDCONV: the civil day, midnight to midnight UT, of an instant.
#include "lite/JDCONV.h"
#include "recordio/text.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>

namespace {

struct Date {
    std::int32_t day;
    std::string_view month;
    std::int32_t year;
};

void expect_date(double x, const Date &want) {
    std::int32_t day = -1, year = -1;
    rio::Text<3> name = rio::make_text<3>("???");
    lite::JDCONV(x, day, name, year);
    EXPECT_EQ(day, want.day);
    EXPECT_EQ(rio::view(name), want.month);
    EXPECT_EQ(year, want.year);
}

TEST(LiteJDCONV, CivilDayAroundMidnight) {
    struct Row {
        int line;
        double x;
        Date want;
    } rows[] = {
        {__LINE__, 51544.5, {1, "JAN", 2000}},     // midnight that begins 1 January
        {__LINE__, 51545.0, {1, "JAN", 2000}},     // noon
        {__LINE__, 51545.4999, {1, "JAN", 2000}},  // a moment before the next midnight
        {__LINE__, 51545.5, {2, "JAN", 2000}},     // the next midnight
        {__LINE__, 51544.4999, {31, "DEC", 1999}}, // just before the first midnight
        {__LINE__, 55986.5, {29, "FEB", 2012}},
        {__LINE__, 55987.4999, {29, "FEB", 2012}},
        {__LINE__, 55987.5, {1, "MAR", 2012}},
        {__LINE__, 55620.9, {28, "FEB", 2011}},
        {__LINE__, 55621.5, {1, "MAR", 2011}}, // no 29 February in 2011
        {__LINE__, 15080.0, {1, "MAR", 1900}}, // 1900 is no leap year
        {__LINE__, 15079.4, {28, "FEB", 1900}},
        {__LINE__, -100840.4, {14, "OCT", 1582}}, // Gregorian rule before its adoption too
        {__LINE__, 60310.5, {1, "JAN", 2024}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        expect_date(r.x, r.want);
    }
}

// Days since 1970-01-01 to the Gregorian date, by the era arithmetic of H. Hinnant's
// civil_from_days, a route independent of the Julian Day steps.
Date civil_from_days(std::int64_t z, char (&month)[4]) {
    static const char *const NAMES[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        month[i] = NAMES[m - 1][i];
    month[3] = 0;
    return {std::int32_t(d), std::string_view(month, 3), std::int32_t(y)};
}

// Every civil day from the year 301 to 2600, at its first and its last minute.
TEST(LiteJDCONV, EveryDayFromTheYear301) {
    constexpr double UNIX_MIDNIGHT = 40587.5; // reduced JD of 1970-01-01 0 h UT
    constexpr std::int64_t FIRST = -609590;   // 0301-01-01
    constexpr std::int64_t LAST = 230467;     // 2600-12-31
    int failures = 0;
    for (std::int64_t n = FIRST; n <= LAST && failures < 5; ++n) {
        char month[4];
        const Date want = civil_from_days(n, month);
        for (double minute : {0.0, 1439.0}) {
            const double x = UNIX_MIDNIGHT + double(n) + minute / 1440;
            std::int32_t day = 0, year = 0;
            rio::Text<3> name{};
            lite::JDCONV(x, day, name, year);
            if (day != want.day || rio::view(name) != want.month || year != want.year) {
                ++failures;
                ADD_FAILURE() << "x=" << x << " gives " << day << " " << rio::view(name) << " "
                              << year << ", want " << want.day << " " << want.month << " "
                              << want.year;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
