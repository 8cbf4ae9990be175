// The command line of eclipta-bjd, parsed with getopt_long from the C library (GNU
// behaviour: --opt=value or --opt value, unambiguous abbreviations, "--" ends the options,
// clear messages).
#include "bjd/command_line.h"
#include "eclipta_version.h"
#include "sky/angles.h"
#include "sky/julian_date.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <erfaextra.h>
#include <getopt.h>
#include <string>
#include <string_view>

namespace {

const char *const USAGE = "Usage: eclipta-bjd --ra=RA --dec=DEC [OPTION]... [TIME|FILE|-]...\n";

const char *const HELP =
    "Convert times of minimum to Barycentric Julian Dates in TDB (BJD_TDB).\n"
    "\n"
    "Each TIME argument (a decimal Julian Date) is written back with its BJD_TDB after a\n"
    "blank. Each FILE (- for standard input; standard input when no argument is given) is\n"
    "copied line by line with the BJD_TDB appended as a new column; blank lines and lines\n"
    "starting with # pass through unchanged.\n"
    "\n"
    "The star (ICRS):\n"
    "  -r, --ra=RA            right ascension: h:m:s (hours) or decimal degrees\n"
    "  -d, --dec=DEC          declination: [+-]d:m:s (the sign applies to all of it)\n"
    "                         or decimal degrees\n"
    "      --pm-ra=MAS        proper motion in right ascension times cos(dec), mas/yr\n"
    "      --pm-dec=MAS       proper motion in declination, mas/yr\n"
    "      --parallax=MAS     parallax, mas (default 0)\n"
    "      --epoch=YEAR       Julian epoch of the coordinates, TDB (default 2000.0)\n"
    "\n"
    "The observer (WGS84); without a site the Earth's centre is used (at most 21 ms off):\n"
    "      --lon=DEG          longitude, east positive (decimal or d:m:s)\n"
    "      --lat=DEG          latitude (decimal or d:m:s)\n"
    "      --height=M         height above the ellipsoid, metres (default 0)\n"
    "\n"
    "The times read:\n"
    "  -f, --from=SCALE       utc (JD in UTC, the default), hjd (precise HJD in UTC),\n"
    "                         hjd-legacy (HJD of eclipta's choices 8 and 12), tt (JD in TT)\n"
    "      --legacy-ra=RA     the right ascension and declination typed into eclipta for\n"
    "      --legacy-dec=DEC   its HJD, as eclipta took them (default --ra and --dec)\n"
    "  -c, --column=N         the column of the time in lines of a file (default 1)\n"
    "  -l, --layout=N         read files as eclipta's observation files of layout N (0-3)\n"
    "\n"
    "The output:\n"
    "      --hjd              also the precise HJD_UTC and BJD_TDB - HJD_UTC in seconds\n"
    "      --legacy           also eclipta's HJD and BJD_TDB - that HJD in seconds\n"
    "  -n, --decimals=N       decimals of the day, 0 to 12 (default 8)\n"
    "      --header           first a comment line naming the columns and the site\n"
    "  -s, --strict           stop at the first bad line (else report it and go on)\n"
    "  -q, --quiet            no notice that the Earth's centre is used\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "Times before 1960 are taken only in TT. UTC after the end of ERFA's leap-second table\n"
    "is converted with the last known offset, with a warning.\n"
    "Exit status: 0 when every time was converted, 1 when a line or time was bad or a file\n"
    "could not be read, 2 for a wrong command line.\n"
    "The options and the accuracy are described in eclipta-bjd(1).\n";

// The values a star and a site may have: Barnard's star, the fastest, moves 10.4"/yr, and
// Proxima Centauri, the nearest, has 768 mas; sites from the Dead Sea shore to
// stratospheric balloons and aircraft.
constexpr double MAX_PROPER_MOTION = 20000; // mas/yr, in each coordinate
constexpr double MAX_PARALLAX = 1000;       // mas
constexpr double FIRST_EPOCH = 1000, LAST_EPOCH = 3000;
constexpr double LOWEST_SITE = -1000, HIGHEST_SITE = 20000; // metres

// Codes for the options without a short form. They start at 256, above any character, so that they
// cannot collide with a short option's letter in the switch; option_name relies on the same
// boundary.
enum LongOnly {
    PM_RA = 256,
    PM_DEC,
    PARALLAX,
    EPOCH,
    LON,
    LAT,
    HEIGHT,
    LEGACY_RA,
    LEGACY_DEC,
    HJD,
    LEGACY,
    HEADER,
};

// With a null flag pointer getopt_long returns the last value of the row, so a long option and its
// short form reach the same case. A new option with a short form also needs its letter in the
// string given to getopt_long. The row of nulls ends the table and must stay last.
const option LONG_OPTIONS[] = {
    {"ra", required_argument, nullptr, 'r'},
    {"dec", required_argument, nullptr, 'd'},
    {"pm-ra", required_argument, nullptr, PM_RA},
    {"pm-dec", required_argument, nullptr, PM_DEC},
    {"parallax", required_argument, nullptr, PARALLAX},
    {"epoch", required_argument, nullptr, EPOCH},
    {"lon", required_argument, nullptr, LON},
    {"lat", required_argument, nullptr, LAT},
    {"height", required_argument, nullptr, HEIGHT},
    {"from", required_argument, nullptr, 'f'},
    {"legacy-ra", required_argument, nullptr, LEGACY_RA},
    {"legacy-dec", required_argument, nullptr, LEGACY_DEC},
    {"column", required_argument, nullptr, 'c'},
    {"layout", required_argument, nullptr, 'l'},
    {"hjd", no_argument, nullptr, HJD},
    {"legacy", no_argument, nullptr, LEGACY},
    {"decimals", required_argument, nullptr, 'n'},
    {"header", no_argument, nullptr, HEADER},
    {"strict", no_argument, nullptr, 's'},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Ends the program, so callers need no else branch or break after it and may use their values as
// checked from there on.
[[noreturn]] void usage_error(const std::string &text) {
    std::fprintf(stderr, "eclipta-bjd: %s\nTry 'eclipta-bjd --help' for more information.\n",
                 text.c_str());
    std::exit(2);
}

double number_option(const char *name, const char *arg) {
    double v;
    if (!sky::parse_number(arg, v))
        usage_error(std::string("--") + name + ": not a number: '" + arg + "'");
    return v;
}

// A number within [low, high]: the option, its range and its unit in the message.
double ranged_option(const char *name, const char *arg, double low, double high, const char *what) {
    double v = number_option(name, arg);
    // Written as a negated "inside" test so that NaN is refused too: each comparison with NaN is
    // false, and v < low || v > high would let it through.
    if (!(v >= low && v <= high)) {
        char range[120];
        std::snprintf(range, sizeof range, "%s from %g to %g", what, low, high);
        usage_error(std::string("--") + name + ": " + range + " is wanted, not '" + arg + "'");
    }
    return v;
}

int whole_option(const char *name, const char *arg, int low, int high) {
    double v = number_option(name, arg);
    if (v != std::floor(v) || v < low || v > high)
        usage_error(std::string("--") + name + ": a whole number from " + std::to_string(low) +
                    " to " + std::to_string(high) + " is wanted, not '" + arg + "'");
    return int(v);
}

// The option getopt_long stopped at: a short one by its letter, a long one as written.
std::string option_name(int short_option, const char *arg) {
    std::string_view a = arg;
    // A long option is cut at its equals sign: --foo=3 is reported as --foo. A short one may stand
    // in a group such as -sx, where only the letter getopt_long left in optopt tells which is
    // meant. Codes of 0 or from 256 up are no letters, so the argument itself is used for them.
    if (a.substr(0, 2) == "--" || short_option <= 0 || short_option >= 256)
        return std::string(a.substr(0, a.find('=')));
    return std::string("-") + char(short_option);
}

} // namespace

// Decides in main whether an argument goes to Run::time_argument or to Run::file. It accepts more
// than can be converted, so that a bad time gets a message about the date instead of "cannot
// open". A file whose whole name reads as a number, nan and inf included, is therefore taken as a
// time.
bool reads_as_number(const char *arg) {
    sky::JulianDate jd;
    if (sky::parse_julian_date(arg, jd))
        return true;
    // "-2451545.0", "1e12", "nan": times all the same, to be refused as such
    std::string_view s = arg;
    // from_chars accepts a leading minus but no plus, so the plus is dropped by hand.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // An overflowing number such as 1e999 still counts as a number. The whole text must be used
    // up: in 12abc the parse stops at the a, so that names a file.
    return (r.ec == std::errc() || r.ec == std::errc::result_out_of_range) &&
           r.ptr == s.data() + s.size() && !s.empty();
}

// The loop checks values that stand alone and only notes the others; whatever depends on several
// options is checked after it, so the order of the options does not matter. When an option is
// repeated, the last value holds. The first error found ends the program.
CommandLine parse_command_line(int argc, char **argv) {
    CommandLine cl;
    sky::Setup &setup = cl.setup;
    bjd::RunOptions &run = cl.run;
    // These point into argv, and null means that the option was not given. They stay text until
    // the loop is over.
    const char *ra = nullptr, *dec = nullptr, *legacy_ra = nullptr, *legacy_dec = nullptr;
    const char *lon = nullptr, *lat = nullptr;
    double pm_ra = 0, pm_dec = 0, height = 0, epoch = 2000.0;
    bool column_given = false;

    opterr = 0; // the messages below name the option the GNU way
    int c;
    // The leading colon makes getopt_long return ':' for a missing value, apart from the '?' of an
    // unknown option, so the two get different messages. A colon after a letter means that it
    // takes a value.
    while ((c = getopt_long(argc, argv, ":r:d:f:c:l:n:sqhV", LONG_OPTIONS, nullptr)) != -1) {
        switch (c) {
        case 'r':
            ra = optarg;
            break;
        case 'd':
            dec = optarg;
            break;
        case PM_RA:
            pm_ra = ranged_option("pm-ra", optarg, -MAX_PROPER_MOTION, MAX_PROPER_MOTION,
                                  "a proper motion (mas/yr)");
            break;
        case PM_DEC:
            pm_dec = ranged_option("pm-dec", optarg, -MAX_PROPER_MOTION, MAX_PROPER_MOTION,
                                   "a proper motion (mas/yr)");
            break;
        case PARALLAX:
            // Typed in milliarcseconds and stored in arcseconds: 768 becomes 0.768.
            setup.star.parallax =
                ranged_option("parallax", optarg, 0, MAX_PARALLAX, "a parallax (mas)") / 1000;
            break;
        case EPOCH:
            epoch = ranged_option("epoch", optarg, FIRST_EPOCH, LAST_EPOCH, "a Julian year");
            break;
        case LON:
            lon = optarg;
            break;
        case LAT:
            lat = optarg;
            break;
        case HEIGHT:
            height =
                ranged_option("height", optarg, LOWEST_SITE, HIGHEST_SITE, "a height (metres)");
            break;
        case 'f': {
            // The scale names must match in full; only the names of long options may be
            // abbreviated, which getopt_long does itself.
            std::string_view s = optarg;
            if (s == "utc")
                run.from = sky::Scale::utc;
            else if (s == "hjd")
                run.from = sky::Scale::hjd;
            else if (s == "hjd-legacy")
                run.from = sky::Scale::hjd_legacy;
            else if (s == "tt")
                run.from = sky::Scale::tt;
            else
                usage_error(std::string("--from: one of utc, hjd, hjd-legacy, tt, not '") + optarg +
                            "'");
            break;
        }
        case LEGACY_RA:
            legacy_ra = optarg;
            break;
        case LEGACY_DEC:
            legacy_dec = optarg;
            break;
        case 'c':
            run.column = whole_option("column", optarg, 1, 1000000);
            // The column is 1 by default, so its value cannot show whether --column was given; the
            // check against --layout needs this flag.
            column_given = true;
            break;
        case 'l':
            // Any accepted value is 0 or more, while the default is -1, so a test for >= 0 tells
            // whether a layout was chosen.
            run.layout = whole_option("layout", optarg, 0, 3);
            break;
        case HJD:
            run.show_hjd = true;
            break;
        case LEGACY:
            run.show_legacy = true;
            break;
        case 'n':
            run.decimals = whole_option("decimals", optarg, 0, 12);
            break;
        case HEADER:
            cl.header = true;
            break;
        case 's':
            run.strict = true;
            break;
        case 'q':
            cl.quiet = true;
            break;
        case 'h':
            // Answered as soon as it is met: missing coordinates or errors further along the line
            // do not matter, but a bad option before it has already ended the program with status
            // 2.
            std::fputs(USAGE, stdout);
            std::fputs(HELP, stdout);
            std::exit(0);
        case 'V':
            std::printf("eclipta-bjd (eclipta) " ECLIPTA_VERSION "\n"
                        "ERFA %s (SOFA %s)\n" ECLIPTA_LICENCE,
                        eraVersion(), eraSofaVersion());
            std::exit(0);
        case ':':
            usage_error(std::string("option '") + option_name(optopt, argv[optind - 1]) +
                        "' needs a value");
        default:
            // An argument such as -2451545.0 is taken as a group of short options and fails at its
            // first digit. The message names the way out, since after -- the same text is kept as
            // an input and is then refused as a negative date.
            if (optopt >= '0' && optopt <= '9')
                usage_error(std::string("unknown option '-") + char(optopt) +
                            "': a negative number is no Julian Date (after --, arguments are"
                            " times or files)");
            usage_error(std::string("unknown or ambiguous option '") +
                        option_name(optopt, argv[optind - 1]) + "'");
        }
    }

    if (!ra || !dec)
        usage_error("the star's --ra and --dec are needed");
    if (column_given && run.layout >= 0)
        usage_error("--column and --layout do not go together: the layout says where the time"
                    " is");
    // Without either of these uses the legacy coordinates would have no effect on the output, so
    // they are refused rather than silently ignored.
    if ((legacy_ra || legacy_dec) && !run.show_legacy && run.from != sky::Scale::hjd_legacy)
        usage_error("--legacy-ra and --legacy-dec serve eclipta's HJD only: give --legacy or"
                    " --from=hjd-legacy with them");
    if (!sky::parse_right_ascension(ra, setup.star.ra))
        usage_error(std::string("--ra: not a right ascension: '") + ra + "'");
    if (!sky::parse_declination(dec, setup.star.dec))
        usage_error(std::string("--dec: not a declination: '") + dec + "'");
    // Follows the parsing of the declination, so that the star handed over already holds it:
    // --pm-ra is given with the factor cos(dec) included.
    sky::set_proper_motion(setup.star, pm_ra, pm_dec);
    sky::set_epoch(setup.star, epoch);
    // eclipta applies no precession: its coordinates are used as they were typed
    setup.legacy = {setup.star.ra, setup.star.dec};
    // Each legacy coordinate replaces its own default only: with --legacy-ra alone, the
    // declination remains that of --dec.
    if (legacy_ra && !sky::parse_right_ascension(legacy_ra, setup.legacy.RArad))
        usage_error(std::string("--legacy-ra: not a right ascension: '") + legacy_ra + "'");
    if (legacy_dec && !sky::parse_declination(legacy_dec, setup.legacy.DECrad))
        usage_error(std::string("--legacy-dec: not a declination: '") + legacy_dec + "'");
    // One of the two alone is an error. With neither, setup.site is left as it was, and main looks
    // at its given flag for the notice about the Earth's centre.
    if (lon || lat) {
        double lon_deg = 0, lat_deg = 0;
        if (!lon || !lat)
            usage_error("a site needs both --lon and --lat");
        if (!sky::parse_degrees(lon, 360, lon_deg))
            usage_error(std::string("--lon: not a longitude: '") + lon + "'");
        if (!sky::parse_degrees(lat, 90, lat_deg))
            usage_error(std::string("--lat: not a latitude: '") + lat + "'");
        if (!sky::make_site(lon_deg, lat_deg, height, setup.site))
            usage_error("the site is not on the Earth");
    }
    // getopt_long by default moves the options ahead of the other arguments, so everything from
    // optind on is an input, in the order typed: "A --hjd B" leaves A and B. The pointers are
    // those of argv, with no copy made.
    for (int i = optind; i < argc; ++i)
        cl.inputs.push_back(argv[i]);
    return cl;
}
