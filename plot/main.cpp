// eclipta-plot: pictures and tables from eclipta's results log and light curves.
#include "commands.h"
#include "eclipta_version.h"
#include "fields.h"
#include "ocfit/model.h"
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <iostream>
#include <string>

namespace {

// The help is one string that -h prints whole. Its defaults, ranges and exit statuses are plain
// text, tied to nothing in the code, so a new option needs a line here besides its row in the
// options table, its case in main and, for a short form, its letter in the getopt_long string.
const char *USAGE =
    "Usage: eclipta-plot [OPTION]... oc LOG\n"
    "       eclipta-plot [OPTION]... fold LOG\n"
    "       eclipta-plot [OPTION]... kvw CURVE T0 W\n"
    "Draw pictures and write tables from eclipta's results log (oc.out) and light curves.\n"
    "\n"
    "  oc LOG        the O-C diagram and table of every star with O-C lines of choice 5,\n"
    "                all its minima reduced against one ephemeris; LOG may also be a\n"
    "                table of minima (header time,error,type) or an observation file\n"
    "                of choice 5, with --ephemeris\n"
    "  fold LOG      the phase diagram and table of every folded list of choice 9\n"
    "  kvw CURVE T0 W  the minimum of a light curve (time and brightness per line) by\n"
    "                Kwee and van Woerden in the window |t - T0| < W, as choice 10 finds\n"
    "                it, with its error, and by the symmetric fit of eclipta-minima\n"
    "                with its honest error and flags\n"
    "\n"
    "oc:\n"
    "  -e, --ephemeris=EPH    M0,P or M0,P,q, or an ephemeris file (.cat); default:\n"
    "                         the star's first ephemeris in the log\n"
    "  -m, --model=MODEL      linear, quadratic, lite or lite+quadratic: fit it, draw it\n"
    "                         and print the report (all models are compared)\n"
    "      --layout=N         the layout (0-3) of an observation file, as choice 5 asks\n"
    "      --time-scale=NAME  the time scale of M0 and the minima (HJD, BJD_TDB, ...)\n"
    "      --mass=MSUN        the binary's mass for the minimal third mass (default 2,\n"
    "                         assumed)\n"
    "      --start=LIST       starting orbit, P3=DAYS[,e=E][,omega=DEG][,T3=JD][,A=DAYS]\n"
    "      --p3-range=MIN,MAX the periods in days the global start searches\n"
    "                         (default 365.25 to twice the span)\n"
    "      --clip=SIGMA       leave out minima farther from the fit (default 5; 0 none)\n"
    "      --mcmc=N           errors from N samples of a Markov chain\n"
    "      --bootstrap=N      errors from N refits of resampled minima\n"
    "      --seed=N           the seed of the sampling (default 1)\n"
    "common:\n"
    "  -o, --prefix=PREFIX    put PREFIX before every file name (a directory ends in /)\n"
    "  -f, --format=FORMAT    picture format: png (default), svg or pdf\n"
    "  -s, --size=WxH         picture size in pixels, default 800x600\n"
    "      --rms=MAG          kvw: the scatter of one brightness value, when known, for\n"
    "                         the revised error of Deeg (2021) in the result table\n"
    "  -n, --name=NAME        kvw, oc of a table: the star's name for the file names\n"
    "      --gnuplot=PROGRAM  the gnuplot to run (default: gnuplot on PATH)\n"
    "      --no-pictures      write the tables and gnuplot scripts only\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "Files are named after the star and the kind: ko-aql.oc.png, ko-aql.oc.csv, and\n"
    "ko-aql.oc.gp, the gnuplot script that draws the picture from its data files.\n"
    "oc also writes ko-aql.oc-minima.csv (every minimum on the one ephemeris),\n"
    "ko-aql.oc-param.csv (parameter,value,error,unit) and ko-aql.oc-report.txt.\n"
    "Exit status: 0 done; 1 nothing to draw or an input that cannot be read; 2 wrong\n"
    "usage; 3 tables written but pictures not drawn (gnuplot missing or failed); 4 a\n"
    "file could not be written, or would have been written over an input.\n"
    "The subcommands and files are described in eclipta-plot(1).\n";

// Returns the status as well as printing, so a caller can end main with "return usage_error(...)".
// The message goes to standard error and leaves standard output to the results.
int usage_error(const std::string &what) {
    std::cerr << "eclipta-plot: " << what << "\nTry 'eclipta-plot --help' for more information.\n";
    return plot::EXIT_USAGE;
}

// Takes a whole decimal number from lo to hi, both included, and leaves n alone on failure. "1e4"
// is refused: strtol stops at the "e", so end is not at the end of the text.
bool count_argument(const char *text, int &n, long lo, long hi) {
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success; an error left by an earlier
    // call would otherwise refuse a good number.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || v < lo || v > hi)
        return false;
    // The cast keeps the value only while hi fits an int; the largest limit passed below is
    // 2147483647.
    n = int(v);
    return true;
}

// Splits at the first comma, so a second one stays in the text for b. a may already be changed
// when b fails, which does no harm while the caller gives up on false.
bool two_numbers(const std::string &text, double &a, double &b) {
    std::size_t k = text.find(',');
    return k != std::string::npos && plot::real_argument(text.substr(0, k).c_str(), a) &&
           plot::real_argument(text.substr(k + 1).c_str(), b);
}

// P3=...,e=...,omega=...,T3=...,A=...
bool start_values(const std::string &text, ocfit::Settings::Start &s) {
    // Walks the list item by item. In "P3=900,e=0.2" the first comma is at 6, giving "P3=900"; at
    // becomes 7, no further comma is found, and "e=0.2" is the last item.
    std::size_t at = 0;
    // With <= a trailing comma still gives one more, empty item, which has no "=" and is refused;
    // an empty text fails in the same way. With < both would leave the loop unnoticed.
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        std::string item = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::size_t eq = item.find('=');
        double x = 0;
        if (eq == std::string::npos || !plot::real_argument(item.substr(eq + 1).c_str(), x))
            return false;
        std::string key = item.substr(0, eq);
        // Key and range are tested together, so a value out of range, such as e=1, matches no
        // branch and ends in the final else like an unknown key. A key given twice keeps its last
        // value.
        if (key == "P3" && x > 0)
            s.P3 = x;
        else if (key == "e" && x >= 0 && x < 1)
            s.e = x;
        else if (key == "omega")
            s.omega = x;
        else if (key == "T3")
            s.T3 = x;
        else if (key == "A")
            s.A = x;
        else
            return false;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    // The period is the one value that must be there: "e=0.2" alone passes the loop but is refused
    // here unless s already held a positive P3.
    return s.P3 > 0;
}

// a name for the figure and the tables: no control characters, quotes or escapes
bool plain_text(const std::string &t) {
    // isalnum is undefined for negative values other than EOF, and a char above 127 may be
    // negative, hence the cast.
    for (char c : t)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '(' || c == ')' ||
              c == '-' || c == '+' || c == ' '))
            return false;
    return !t.empty() && t.size() <= 40;
}

} // namespace

// Options are read first, into o, oc, rms and name, then the operands choose the subcommand, whose
// return value becomes the exit status. Options are not matched to subcommands: fold receives only
// o, so an oc option given with it is checked but has no effect.
int main(int argc, char **argv) {
    plot::Output o;
    // Stays 0 when --rms is not given; the option itself accepts only values above 0, so the two
    // cases remain distinct.
    double rms = 0;
    std::string name;
    plot::OcOptions oc;
    enum {
        // Options without a short letter get codes from 256 up, beyond any character code, so they
        // cannot collide with the letters in the switch.
        RMS = 256,
        GNUPLOT,
        NO_PICTURES,
        LAYOUT,
        SCALE,
        MASS,
        START,
        P3_RANGE,
        CLIP,
        MCMC,
        BOOTSTRAP,
        SEED
    };
    // A null third field makes getopt_long return the fourth, so long and short forms share one
    // case. The row of zeros ends the table and must stay last.
    const option options[] = {{"prefix", required_argument, nullptr, 'o'},
                              {"format", required_argument, nullptr, 'f'},
                              {"size", required_argument, nullptr, 's'},
                              {"rms", required_argument, nullptr, RMS},
                              {"name", required_argument, nullptr, 'n'},
                              {"gnuplot", required_argument, nullptr, GNUPLOT},
                              {"no-pictures", no_argument, nullptr, NO_PICTURES},
                              {"ephemeris", required_argument, nullptr, 'e'},
                              {"model", required_argument, nullptr, 'm'},
                              {"layout", required_argument, nullptr, LAYOUT},
                              {"time-scale", required_argument, nullptr, SCALE},
                              {"mass", required_argument, nullptr, MASS},
                              {"start", required_argument, nullptr, START},
                              {"p3-range", required_argument, nullptr, P3_RANGE},
                              {"clip", required_argument, nullptr, CLIP},
                              {"mcmc", required_argument, nullptr, MCMC},
                              {"bootstrap", required_argument, nullptr, BOOTSTRAP},
                              {"seed", required_argument, nullptr, SEED},
                              {"help", no_argument, nullptr, 'h'},
                              {"version", no_argument, nullptr, 'V'},
                              {nullptr, 0, nullptr, 0}};
    int c;
    // A colon marks a letter that takes an argument and must agree with required_argument in the
    // table.
    while ((c = getopt_long(argc, argv, "o:f:s:n:e:m:hV", options, nullptr)) != -1) {
        switch (c) {
        case 'o':
            o.prefix = optarg;
            break;
        case 'f':
            o.format = optarg;
            if (o.format != "png" && o.format != "svg" && o.format != "pdf")
                return usage_error("unknown format '" + o.format + "' (png, svg or pdf)");
            break;
        case 's':
            // sscanf must convert both numbers: "800" alone gives 1 and is refused. The limits are
            // tested only after that, on values really read.
            if (std::sscanf(optarg, "%dx%d", &o.width, &o.height) != 2 || o.width < 100 ||
                o.height < 100 || o.width > 10000 || o.height > 10000)
                return usage_error("size must be WxH in pixels, from 100x100 to 10000x10000");
            break;
        case RMS:
            // Written as !(rms > 0) rather than rms <= 0 so that a NaN would be refused too.
            if (!plot::real_argument(optarg, rms) || !(rms > 0))
                return usage_error("--rms needs a positive number of magnitudes");
            break;
        case 'n':
            name = optarg;
            break;
        case GNUPLOT:
            o.gnuplot_given = optarg;
            break;
        case NO_PICTURES:
            o.draw = false;
            break;
        case 'e':
            oc.ephemeris = optarg;
            break;
        case 'm': {
            ocfit::Model m;
            if (!ocfit::model_from_name(optarg, m))
                return usage_error(std::string("unknown model '") + optarg +
                                   "' (linear, quadratic, lite or lite+quadratic)");
            oc.model = m;
            break;
        }
        case LAYOUT:
            // The length test comes first, so "12" is refused rather than read as layout 1.
            if (std::strlen(optarg) != 1 || optarg[0] < '0' || optarg[0] > '3')
                return usage_error("--layout is 0, 1, 2 or 3");
            oc.layout = optarg[0] - '0';
            break;
        case SCALE:
            oc.scale = optarg;
            if (!plain_text(oc.scale))
                return usage_error("--time-scale takes letters, digits and _ ( ) - + only");
            break;
        case MASS:
            if (!plot::real_argument(optarg, oc.mass.value) || !(oc.mass.value > 0))
                return usage_error("--mass needs a positive number of solar masses");
            // Records that the mass came from the user, so that --mass=2 can be told from the
            // assumed default of the same value.
            oc.mass.stated = true;
            break;
        case START:
            if (!start_values(optarg, oc.settings.start))
                return usage_error("--start needs P3=DAYS[,e=E][,omega=DEG][,T3=JD][,A=DAYS]");
            break;
        case P3_RANGE:
            // The bounds are compared only once both numbers are read; equal ones, as in
            // "400,400", are refused.
            if (!two_numbers(optarg, oc.settings.P3_min, oc.settings.P3_max) ||
                !(oc.settings.P3_min > 0) || !(oc.settings.P3_max > oc.settings.P3_min))
                return usage_error("--p3-range needs MIN,MAX in days, 0 < MIN < MAX");
            break;
        case CLIP:
            if (!plot::real_argument(optarg, oc.settings.clip) || oc.settings.clip < 0)
                return usage_error("--clip needs a number of sigma (0: none left out)");
            break;
        case MCMC:
        // Both options share the limits, and c tells which one is being read, for the message and
        // for the field that takes n.
        case BOOTSTRAP: {
            int n = 0;
            if (!count_argument(optarg, n, 100, 10000000))
                return usage_error(std::string(c == MCMC ? "--mcmc" : "--bootstrap") +
                                   " needs a count from 100 to 10000000");
            (c == MCMC ? oc.mcmc : oc.bootstrap) = n;
            break;
        }
        case SEED: {
            int n = 0;
            // The upper limit is the largest int, since count_argument delivers an int; the lower
            // one, 0, keeps the cast to unsigned from wrapping.
            if (!count_argument(optarg, n, 0, 2147483647))
                return usage_error("--seed needs a whole number");
            oc.seed = std::uint64_t(n);
            break;
        }
        // Help and version end the program as soon as they are met: a wrong option before them is
        // still an error, one after them is not looked at.
        case 'h':
            std::cout << USAGE;
            return plot::EXIT_OK;
        case 'V':
            std::cout << "eclipta-plot (eclipta) " ECLIPTA_VERSION "\n" ECLIPTA_LICENCE;
            return plot::EXIT_OK;
        // Reached for an unknown option and also for one whose argument is missing; getopt_long
        // has by then printed its own message.
        default:
            return usage_error("unknown option");
        }
    }
    // Tested after the loop, so the last -o counts, and before any subcommand runs. An empty
    // answer means no fault; otherwise the text names what is wrong.
    if (std::string fault = gnuplot::output_name_fault(o.prefix); !fault.empty())
        return usage_error("the prefix may not hold " + fault + " (names are plain files)");
    // once, here: gnuplot runs later in the directory of each script
    if (o.draw)
        o.gnuplot = gnuplot::find_program(o.gnuplot_given);
    // Operands left after the options: for "eclipta-plot -f svg oc LOG" argc is 5 and optind 3,
    // which leaves 2. The count includes the subcommand's name.
    int left = argc - optind;
    // Without operands argv[optind] is the null pointer that ends argv, from which no std::string
    // may be built.
    std::string command = left > 0 ? argv[optind] : "";
    if ((command == "oc" || command == "fold") && left == 2)
        return command == "oc" ? plot::command_oc(argv[optind + 1], o, oc, std::cout, std::cerr)
                               : plot::command_fold(argv[optind + 1], o, std::cout, std::cerr);
    // The name, CURVE, T0 and W make 4. Any other count falls through to the usage error at the
    // end, as it does for oc and fold.
    if (command == "kvw" && left == 4) {
        double T0 = 0, W = 0;
        if (!plot::real_argument(argv[optind + 2], T0) ||
            !plot::real_argument(argv[optind + 3], W) || !(W > 0))
            return usage_error("kvw needs a number T0 and a positive half-width W, in days");
        // W is narrowed to float but T0 stays double: near 2450000 neighbouring floats lie 0.25
        // apart, far too coarse for a time in days.
        return plot::command_kvw(argv[optind + 1], T0, float(W), rms, name, o, std::cout,
                                 std::cerr);
    }
    return usage_error(command.empty() ? "a subcommand is needed: oc, fold or kvw"
                                       : "wrong subcommand or operands: " + command);
}
