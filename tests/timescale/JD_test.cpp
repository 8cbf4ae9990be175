/*
 * Holds JD, which turns a calendar date into a day count and centuries, and JDCONV, which turns a
 * Julian Date into a date, to fixed values, then runs one against the other. JD counts to midnight
 * with 2400000 taken off, while JDCONV takes the full date, whose day begins at noon. Adding
 * 2400000.5 to JD's result therefore gives the whole Julian Day that begins on that date.
 */
#include "timescale/JD.h"
#include "timescale/JDCONV.h"
#include <gtest/gtest.h>
#include <string_view>

namespace {

TEST(JD, DatesGiveTheJulianDateOfMidnightLess2400000) {
    struct Row {
        int line;
        std::int32_t day, month, year;
        double jdr;
    };
    const Row rows[] = {
        {__LINE__, 1, 1, 2000, 51544.5},
        {__LINE__, 15, 10, 1582, -100839.5}, // first day of the Gregorian calendar
        {__LINE__, 4, 10, 1582, -100850.5},  // proleptic Gregorian, not the Julian 4 October
        {__LINE__, 29, 2, 2012, 55986.5},
        {__LINE__, 1, 3, 2000, 51604.5},
        {__LINE__, 0, 1, 2000, 51543.5},  // day 0 of January is 31 December
        {__LINE__, 1, 13, 1999, 51544.5}, // month 13 of 1999 is January 2000
        {__LINE__, 23, 5, 1968, 39999.5},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        double jdr = 0, T = 0;
        JD(r.day, r.month, r.year, jdr, T);
        // Exact equality is fair here, since a double holds these half days without rounding.
        EXPECT_EQ(jdr, r.jdr);
        EXPECT_DOUBLE_EQ(T, (r.jdr - 15020) / 36525);
    }
}

TEST(JD, CenturiesCountFrom1900January0Noon) {
    double jdr = 0, T = 0;
    JD(1, 1, 2000, jdr, T);
    EXPECT_EQ(T, 36524.5 / 36525);
    JD(31, 12, 1899, jdr, T); // JD 2415019.5, half a day before the origin
    EXPECT_EQ(T, -0.5 / 36525);
}

TEST(JDCONV, GivesTheDateAtWhoseNoonTheDayBegins) {
    struct Row {
        int line;
        double jd;
        std::int32_t day;
        std::string_view month;
        std::int32_t year;
    };
    // The date changes at noon, not midnight: 2451544.9 is 09:36 on 1 January 2000, yet the day it
    // belongs to began on 31 December 1999.
    const Row rows[] = {
        {__LINE__, 2451545.0, 1, "JAN", 2000},  {__LINE__, 2451545.9, 1, "JAN", 2000},
        {__LINE__, 2451545.7, 1, "JAN", 2000},  {__LINE__, 2451575.7, 31, "JAN", 2000},
        {__LINE__, 2451970.0, 1, "MAR", 2001},  {__LINE__, 2460311.0, 1, "JAN", 2024},
        {__LINE__, 2455987.0, 29, "FEB", 2012}, {__LINE__, 2440000.0, 23, "MAY", 1968},
        {__LINE__, 2299160.0, 14, "OCT", 1582}, {__LINE__, 2451544.9, 31, "DEC", 1999},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        std::int32_t day = 0, year = 0;
        rio::Text<3> monthName{};
        JDCONV(r.jd, day, monthName, year);
        EXPECT_EQ(day, r.day);
        EXPECT_EQ(rio::view(monthName), r.month);
        EXPECT_EQ(year, r.year);
    }
}

// From the year 301 on, every Julian Day comes back from its calendar date.
TEST(JDCONV, InvertsJDForEveryDayFromTheYear301To3000) {
    const std::string_view names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    double first = 0, last = 0, T = 0;
    JD(1, 1, 301, first, T);
    JD(31, 12, 3000, last, T);
    // JD's results end in .5, so Z steps through whole numbers, without rounding error.
    for (double Z = first + 2400000.5; Z <= last + 2400000.5; Z += 1) {
        std::int32_t day = 0, year = 0;
        rio::Text<3> monthName{};
        // The quarter day puts the time at 18 h, still within the day that began at noon, so the
        // fraction must not alter the date.
        JDCONV(Z + 0.25, day, monthName, year);
        std::int32_t month = 0;
        // JD takes a month number but JDCONV gives a name; month stays 0 when no name matches.
        for (std::int32_t m = 1; m <= 12; ++m)
            if (rio::view(monthName) == names[m - 1])
                month = m;
        ASSERT_NE(month, 0) << Z;
        ASSERT_GE(day, 1) << Z;
        ASSERT_LE(day, 31) << Z;
        double jdr = 0;
        JD(day, month, year, jdr, T);
        ASSERT_EQ(jdr + 2400000.5, Z);
    }
}

} // namespace
