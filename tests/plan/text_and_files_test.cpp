// The planner's readers and writers: sites, stars, CSV fields and iCalendar lines.
#include "plan/report.h"
#include "plan/site.h"
#include "plan/stars.h"
#include "plan/text.h"
#include <cmath>
#include <cstdio>
#include <erfam.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Parsers and writers are tested here by table: each row holds an input and the values or message
// fragment expected of it, and carries its own source line, which SCOPED_TRACE prints when the row
// fails. Readers that take a path get their text through write_temp, whose file names hold the
// process id so that test processes running side by side do not overwrite one another. The tests
// then compare the parsed values with numbers computed from the sexagesimal parts and remove the
// file.
std::string write_temp(const std::string &name, const std::string &text) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("plan_test_" + std::to_string(::getpid()) + "_" + name))
                           .string();
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
    // closed before a reader opens the path. Binary mode keeps the \r\n of some cases as written.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Both angles are in radians. The difference is not wrapped at a full turn, and one in right
// ascension still needs the caller's cos(dec) to become an arc on the sky.
double arcsec(double a, double b) {
    return std::fabs(a - b) * ERFA_DR2AS;
}

TEST(Text, CsvFieldsWithQuotes) {
    struct Case {
        int line;
        std::string in;
        std::vector<std::string> fields;
    } cases[] = {
        {__LINE__, "a, b ,c", {"a", "b", "c"}},
        {__LINE__, "\"RZ Cas, the star\",1", {"RZ Cas, the star", "1"}},
        {__LINE__, "\"say \"\"min\"\"\",", {"say \"min\"", ""}},
        {__LINE__, "  \" padded \" ,x", {" padded ", "x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> f;
        ASSERT_TRUE(plan::split_csv(c.in, f));
        EXPECT_EQ(f, c.fields);
    }
    // A quote that is opened and not closed makes the split fail instead of giving a field up to
    // the end of the line.
    std::vector<std::string> f;
    EXPECT_FALSE(plan::split_csv("\"open,1", f));
    // a name written out reads back as it was
    std::string name = "AB \"And\", the W UMa star";
    // The name holds both a comma and quotes, so it survives only if csv_field encloses it and
    // doubles the inner quotes. The added ",2" shows that the field ends where it should.
    ASSERT_TRUE(plan::split_csv(plan::csv_field(name) + ",2", f));
    EXPECT_EQ(f[0], name);
}

TEST(Text, IcalendarEscapesAndFoldsAtSeventyFiveOctets) {
    EXPECT_EQ(plan::ics_escape("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
    // an ISO 8859-2 byte is no UTF-8: it is shown as '?', a real UTF-8 letter is kept
    EXPECT_EQ(plan::ics_escape("Z\xB3ota \xE6"), "Z?ota ?");
    EXPECT_EQ(plan::ics_escape("\xC5\x82"), "\xC5\x82");
    // 100 octets of two-byte letters: every physical line at most 75 octets, none cut
    // inside a letter, and unfolding gives the line back
    std::string line = "SUMMARY:";
    // The line comes to 8 + 100 = 108 octets, so it must be folded. After 33 letters it has 74,
    // and a break at exactly 75 would split the 34th.
    for (int i = 0; i < 50; ++i)
        line += "\xC5\x82";
    std::string folded = plan::ics_fold(line);
    std::string unfolded;
    std::size_t at = 0;
    while (at < folded.size()) {
        std::size_t end = folded.find("\r\n", at);
        // The last physical line needs its \r\n too, or the search finds no end and the test stops
        // here.
        ASSERT_NE(end, std::string::npos);
        std::string part = folded.substr(at, end - at);
        EXPECT_LE(part.size(), 75u);
        // A continuation line begins with one blank that is no part of the content. It counts
        // towards the 75 octets, so it is removed after the length check.
        if (at > 0) {
            ASSERT_EQ(part[0], ' ');
            part.erase(0, 1);
        }
        // The second byte of a two-byte letter has the top bits 10, so 0x82 >> 6 is 2, while the
        // leading 0xC5 >> 6 is 3.
        EXPECT_NE(static_cast<unsigned char>(part[0]) >> 6, 2) << "a line starts inside a letter";
        unfolded += part;
        at = end + 2;
    }
    EXPECT_EQ(unfolded, line);
}

TEST(Sites, CoordinatesAndNamesFromTheSitesFile) {
    std::string file = write_temp("sites", "# my sites\n"
                                           "Krakow 50.06 19.94 220\n"
                                           "mt-john,-43:59:14,170:27:54,1029  # NZ\n"
                                           "broken 50.0\n");
    struct Case {
        int line;
        std::string text;
        double lat, lon, height;
    } cases[] = {
        {__LINE__, "50.06,19.94,220", 50.06, 19.94, 220},
        {__LINE__, "-43:59:14,170:27:54", -(43 + 59 / 60.0 + 14 / 3600.0),
         170 + 27 / 60.0 + 54 / 3600.0, 0},
        // a longitude given from 0 to 360 east is kept within -180 to 180
        {__LINE__, "10,350", 10, -10, 0},
        {__LINE__, "KRAKOW", 50.06, 19.94, 220},
        {__LINE__, "mt-john", -(43 + 59 / 60.0 + 14 / 3600.0), 170 + 27 / 60.0 + 54 / 3600.0, 1029},
    };
    // The minus of -43:59:14 covers the minutes and seconds too, giving -43.98722. A height left
    // out is 0, and names match in either case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        plan::Site s;
        std::string why;
        ASSERT_TRUE(plan::find_site(c.text, file, s, why)) << why;
        EXPECT_NEAR(s.lat, c.lat, 1e-9);
        EXPECT_NEAR(s.lon, c.lon, 1e-9);
        EXPECT_NEAR(s.height, c.height, 1e-9);
    }
    struct Bad {
        int line;
        std::string text, says;
    } bad[] = {
        {__LINE__, "95,10", "latitude"},
        {__LINE__, "50,10,99999", "height"},
        {__LINE__, "50", "latitude,longitude"},
        {__LINE__, "paris", "is not in"},
        {__LINE__, "broken", ":4:"},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.line);
        plan::Site s;
        std::string why;
        EXPECT_FALSE(plan::find_site(b.text, file, s, why));
        EXPECT_NE(why.find(b.says), std::string::npos) << why;
    }
    std::remove(file.c_str());
}

// The ephemeris files of the examples hold positions precessed to the equinox of J2027.0
// with astropy from the J2000 positions below; read at that equinox, they come back to
// the ICRS within the rounding of their columns (0.1 s of RA, 0.1" of declination).
TEST(Stars, EphemerisFilesOfTheDateComeBackToTheIcrs) {
    // This is JD 2451545 + 27 * 365.25 = 2461406.75.
    const double j2027 = ERFA_DJ00 + 27 * ERFA_DJY;
    struct Case {
        int line;
        std::string text;
        double ra_h, ra_m, ra_s, dec_d, dec_m, dec_s, p, m0;
    } cases[] = {
        {__LINE__, "RZ Cas\r\n 2 51 24.4  69 44 42.1  6.2 1.520 0.1  1.1952499 2443200.3063\r\n", 2,
         48, 55.51, 69, 38, 3.4, 1.1952499, 2443200.3063},
        // each part carries its sign; the numbers may run over lines and be split by commas
        {__LINE__, "del Lib\n15 2 25.2\n-8,-37,-28.0, 4.9 0.990 0.1\n2.3273543 2442960.6853 0.5\n",
         15, 0, 58.35, -8, -31, -8.2, 2.3273543, 2442960.6853},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::string path = write_temp("star.cat", c.text);
        std::vector<plan::Target> stars;
        std::vector<std::string> problems;
        plan::read_stars(path, j2027, stars, problems);
        // The file is removed before the first assertion that can leave the test.
        std::remove(path.c_str());
        ASSERT_EQ(stars.size(), 1u);
        EXPECT_TRUE(problems.empty());
        // The parts are summed from the seconds upwards, then hours become degrees by 15. In the
        // second row each part of the declination is negative, so the plain sum gives -8.51894
        // degrees.
        double ra = ((c.ra_s / 60 + c.ra_m) / 60 + c.ra_h) * 15 * ERFA_DD2R;
        double dec = ((c.dec_s / 60 + c.dec_m) / 60 + c.dec_d) * ERFA_DD2R;
        // One step of the 0.1 s column is 1.5" at the equator, and cos(dec) shrinks the difference
        // to the true arc.
        EXPECT_LT(arcsec(stars[0].ra, ra) * std::cos(dec), 1.5);
        EXPECT_LT(arcsec(stars[0].dec, dec), 1.0);
        EXPECT_EQ(stars[0].period, c.p);
        EXPECT_EQ(stars[0].m0, c.m0);
        // NaN marks a duration that is not known, so it must be tested with isnan, not by
        // equality.
        EXPECT_TRUE(std::isnan(stars[0].duration));
    }
}

TEST(Stars, CatalogueRowsAreReadOrReportedByLine) {
    std::string path =
        write_temp("stars.csv", "Name,RA,Dec,M0,P,Duration,Secondary,Scale,colour\n"
                                "RZ Cas,02:48:55.51,+69:38:03.4,2443200.3063,1.1952499,4.7,,hjd,\n"
                                "\n"
                                "# a comment line\n"
                                "\"V1, eccentric\",42.0,-10.5,2455000.1,3.5,,0.43,bjd,red\n"
                                "bad ra,25:00:00,0,2455000,1\n"
                                "no period,1,1,2455000,0\n"
                                "short m0,1,1,55000.3,1\n");
    std::vector<plan::Target> stars;
    std::vector<std::string> problems;
    // With the equinox at J2000 the catalogue positions must come back unmoved, hence the tight
    // limits below.
    plan::read_stars(path, ERFA_DJ00, stars, problems);
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0].name, "RZ Cas");
    EXPECT_NEAR(stars[0].ra * ERFA_DR2D, (2 + 48 / 60.0 + 55.51 / 3600) * 15, 1e-9);
    EXPECT_EQ(stars[0].duration, 4.7);
    // An empty Secondary field means phase 0.5, while an empty Duration stays NaN.
    EXPECT_EQ(stars[0].secondary, 0.5);
    EXPECT_TRUE(stars[0].has_scale && stars[0].scale == plan::Scale::hjd);
    EXPECT_EQ(stars[1].name, "V1, eccentric");
    EXPECT_NEAR(stars[1].dec * ERFA_DR2D, -10.5, 1e-12);
    EXPECT_EQ(stars[1].secondary, 0.43);
    EXPECT_TRUE(std::isnan(stars[1].duration));
    EXPECT_EQ(stars[1].scale, plan::Scale::bjd);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find(":1: column 'colour'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find(":6: ra '25:00:00'"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find(":7: the period"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find(":8: M0"), std::string::npos) << problems[3];
    std::remove(path.c_str());
}

// The numbers needed are eleven, with the period tenth and M0 last. The first row stops after ten,
// and the empty file has not even a name. Either way no half-read star may be returned, and
// exactly one problem is reported.
TEST(Stars, AnEphemerisFileThatEndsEarlyOrHoldsAWordIsLeftOut) {
    struct Case {
        int line;
        std::string text, says;
    } cases[] = {
        {__LINE__, "RZ Cas\n 2 51 24.4  69 44 42.1  6.2 1.520 0.1  1.1952499\n", "ends before"},
        // the fixed columns of a southern star's block in the results log
        {__LINE__, "del Lib\n15  2 25.2  -8 ** ****    4.9  0.990 0.1 2.3 2442960.7\n", ":2: '**'"},
        {__LINE__, "", "ends before"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::string path = write_temp("bad.cat", c.text);
        std::vector<plan::Target> stars;
        std::vector<std::string> problems;
        plan::read_stars(path, ERFA_DJ00, stars, problems);
        std::remove(path.c_str());
        EXPECT_TRUE(stars.empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    }
}

} // namespace
