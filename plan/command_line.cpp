// The command line, parsed with getopt_long (GNU behaviour: --opt=value or --opt value,
// unambiguous abbreviations, "--" ends the options).
#include "plan/command_line.h"
#include "eclipta_version.h"
#include "plan/clock.h"
#include "sky/angles.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <string>

namespace {

// Kept apart from HELP because --help prints the two one after the other, while a wrong command
// line shows neither and only points to --help.
const char *const USAGE = "Usage: eclipta-plan --site=SITE [OPTION]... FILE...\n";

// The ranges and defaults quoted here are plain text, not built from the code: a limit changed in
// parse_command_line has to be changed here by hand as well.
const char *const HELP =
    "List the minima of eclipsing stars that can be observed from a site in the coming\n"
    "nights: whole eclipses inside the night with the star above the altitude limit, sorted\n"
    "by time, with the Sun's and the Moon's circumstances.\n"
    "\n"
    "Each FILE is an ephemeris file of eclipta (one star; its coordinates of the equinox of\n"
    "the date) or a catalogue table: CSV whose header names the columns name, ra, dec, m0, p\n"
    "and may add duration (hours), secondary (phase, default 0.5), depth, mag and scale.\n"
    "\n"
    "The site and the nights:\n"
    "  -s, --site=SITE        latitude,longitude[,height]: degrees (decimal or d:m:s),\n"
    "                         east positive, metres; or a name in the sites file\n"
    "                         $XDG_CONFIG_HOME/eclipta/sites (name lat lon height a line)\n"
    "  -f, --from=DATE        the evening of the first night, YYYY-MM-DD (default tonight)\n"
    "  -n, --nights=N         number of nights, 1 to 3660 (default 7)\n"
    "\n"
    "The constraints:\n"
    "      --min-alt=DEG      lowest altitude of the star (default 20)\n"
    "      --sun=DEG          the Sun's geometric altitude below which it is night\n"
    "                         (default -12; -18 astronomical, -0.833 sunset)\n"
    "      --duration=HOURS   D, the length of an eclipse, for stars that give none\n"
    "                         (default 0.15 P, said in the header)\n"
    "      --scale=SCALE      time scale of M0: hjd (default), bjd or jd, for stars that\n"
    "                         name none\n"
    "      --partial          also minima of which only the mid-point is observable\n"
    "      --refraction       star altitudes with the refraction of a standard atmosphere\n"
    "\n"
    "The output (the table always goes to standard output):\n"
    "      --tz=ZONE          local times in ZONE (default TZ or the system's zone)\n"
    "      --csv=FILE         the table as CSV for scripts\n"
    "      --ics=FILE         each minimum as an iCalendar event\n"
    "      --plot=FILE        altitude curves of each night with the eclipses (PNG)\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "Times are UTC at the site, converted exactly from the elements' scale. Altitudes are\n"
    "geometric (no refraction) unless --refraction is given.\n"
    "Exit status: 0 when every file was read, 1 when a file or row was left out or an\n"
    "output could not be written, 2 for a wrong command line, site or zone, 3 when the\n"
    "picture was not drawn (gnuplot missing or failed), 4 when its files were not written.\n"
    "The options, the files and the accuracy are described in eclipta-plan(1).\n";

// Options without a short letter are numbered from 256, above any character code, so that they
// cannot collide with 's' or 'n' in the switch. option_name relies on the same boundary to tell a
// letter from a long option.
enum LongOnly { MIN_ALT = 256, SUN, DURATION, SCALE, PARTIAL, REFRACTION, TZ, CSV, ICS, PLOT };

// With a null flag pointer getopt_long returns the last field, so --site and -s arrive at the same
// case. The row of zeros ends the table; getopt_long would read past the array without it.
const option LONG_OPTIONS[] = {
    {"site", required_argument, nullptr, 's'},
    {"from", required_argument, nullptr, 'f'},
    {"nights", required_argument, nullptr, 'n'},
    {"min-alt", required_argument, nullptr, MIN_ALT},
    {"sun", required_argument, nullptr, SUN},
    {"duration", required_argument, nullptr, DURATION},
    {"scale", required_argument, nullptr, SCALE},
    {"partial", no_argument, nullptr, PARTIAL},
    {"refraction", no_argument, nullptr, REFRACTION},
    {"tz", required_argument, nullptr, TZ},
    {"csv", required_argument, nullptr, CSV},
    {"ics", required_argument, nullptr, ICS},
    {"plot", required_argument, nullptr, PLOT},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Being noreturn, it lets the callers go on without a break or a return after a failed check.
[[noreturn]] void usage_error(const std::string &text) {
    std::fprintf(stderr, "eclipta-plan: %s\nTry 'eclipta-plan --help' for more information.\n",
                 text.c_str());
    std::exit(2);
}

// Both limits are accepted themselves: --nights=1 and --nights=3660 pass. The name comes without
// its dashes, which are added in the message.
double number_option(const char *name, const char *arg, double low, double high) {
    double v;
    if (!sky::parse_number(arg, v) || v < low || v > high) {
        char range[96];
        std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
        usage_error(std::string("--") + name + ": " + range + " is wanted, not '" + arg + "'");
    }
    return v;
}

// The option as the user typed it, for an error message. arg is the word getopt_long has just
// read, and short_option is its optopt.
std::string option_name(int short_option, const char *arg) {
    std::string_view a = arg;
    // A long option is cut at its '=': "--nihgts=5" gives "--nihgts". Without '=' find returns
    // npos and substr keeps the whole word. The test for "--" comes first because optopt is 's'
    // for a --site without its value, which is still to be named "--site".
    if (a.substr(0, 2) == "--" || short_option <= 0 || short_option >= 256)
        return std::string(a.substr(0, a.find('=')));
    return std::string("-") + char(short_option);
}

// Output to a file or pipe is buffered, so a full disk may show only at the flush; it is checked
// before success is reported.
[[noreturn]] void answer(const char *text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0)
        std::exit(1);
    std::exit(0);
}

} // namespace

CommandLine parse_command_line(int argc, char **argv) {
    CommandLine cl;
    // Silences getopt's own messages, so that errors are worded by usage_error alone.
    opterr = 0;
    int c;
    // The leading ':' makes a missing value come back as ':' rather than '?', which keeps the two
    // errors apart.
    while ((c = getopt_long(argc, argv, ":s:f:n:hV", LONG_OPTIONS, nullptr)) != -1) {
        switch (c) {
        case 's':
            cl.site = optarg;
            break;
        case 'f':
            // Without --from the year stays 0, which main takes as tonight.
            if (!plan::parse_date(optarg, cl.year, cl.month, cl.day))
                usage_error(
                    std::string("--from: a date YYYY-MM-DD from 1960 to 2099 is wanted, not '") +
                    optarg + "'");
            break;
        case 'n': {
            double v = number_option("nights", optarg, 1, 3660);
            // 2.5 is refused here; what passes is whole and at most 3660, so the conversion to int
            // is exact.
            if (v != std::floor(v))
                usage_error(std::string("--nights: a whole number is wanted, not '") + optarg +
                            "'");
            cl.nights = int(v);
            break;
        }
        case MIN_ALT:
            cl.constraints.min_altitude = number_option("min-alt", optarg, -5, 89);
            break;
        case SUN:
            cl.constraints.sun_limit = number_option("sun", optarg, -30, 0);
            break;
        // In hours: from 36 seconds to ten days. The planner uses it only for a star that has no
        // duration of its own.
        case DURATION:
            cl.constraints.duration = number_option("duration", optarg, 0.01, 240);
            break;
        // Likewise a fallback: a scale given with the star goes before it.
        case SCALE:
            if (!plan::parse_scale(optarg, cl.constraints.scale))
                usage_error(std::string("--scale: hjd, bjd or jd, not '") + optarg + "'");
            break;
        case PARTIAL:
            cl.constraints.partial = true;
            break;
        case REFRACTION:
            cl.refraction = true;
            break;
        // Only stored; main hands it to set_time_zone, which may still refuse the name.
        case TZ:
            cl.zone = optarg;
            break;
        case CSV:
            cl.csv = optarg;
            break;
        case ICS:
            cl.ics = optarg;
            break;
        case PLOT:
            cl.picture = optarg;
            break;
        // Answered as soon as it is met, so it needs no --site or FILE, but a wrong option before
        // it is reported first.
        case 'h':
            std::fputs(USAGE, stdout);
            answer(HELP);
        case 'V':
            answer("eclipta-plan (eclipta) " ECLIPTA_VERSION "\n" ECLIPTA_LICENCE);
        case ':':
            usage_error("option '" + option_name(optopt, argv[optind - 1]) + "' needs a value");
        default:
            usage_error("unknown option '" + option_name(optopt, argv[optind - 1]) + "'");
        }
    }
    // getopt_long has moved the operands behind the options, so files may stand between options;
    // their order is kept.
    for (int i = optind; i < argc; ++i)
        cl.files.push_back(argv[i]);
    // Checked after the loop, since options come in any order. An empty value, "--site=", is
    // refused too.
    if (cl.site.empty())
        usage_error("--site is wanted: latitude,longitude[,height] or a name in the sites file");
    if (cl.files.empty())
        usage_error("no ephemeris file or catalogue given");
    return cl;
}
