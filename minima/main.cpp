// eclipta-minima: times of minimum, with honest errors, for a night's light curve or a
// space light curve.
#include "eclipta_version.h"
#include "names.h"
#include "run.h"
#include <cmath>
#include <cstdlib>
#include <getopt.h>
#include <iostream>
#include <string>

namespace {

// Some of these figures are kept elsewhere too: the defaults of 200 resamples and PDCSAP_FLUX in
// Settings, the exit statuses in run.h, the layouts 0 to 3 in the checks of main. A change there
// has to be made here as well.
const char *USAGE =
    "Usage: eclipta-minima [OPTION]... CURVE\n"
    "Time every minimum of a light curve: a night's curve (time and magnitude per line) or a\n"
    "space light curve (a TESS or Kepler FITS file).\n"
    "\n"
    "Without an ephemeris every dip with data on both sides is timed; with one, every\n"
    "primary and secondary it predicts inside the data. Each time comes from a polynomial\n"
    "in (t - T)^2 fitted by least squares, with its error from a bootstrap of the\n"
    "residuals; the time and error of Kwee and van Woerden stand beside it.\n"
    "\n"
    "  -e, --ephemeris=FILE   the star's ephemeris file (*.cat, as eclipta reads it)\n"
    "  -w, --window=DAYS      half-width of every window (default: from the data)\n"
    "      --flux=COLUMN      FITS: the flux column (default PDCSAP_FLUX; or SAP_FLUX)\n"
    "      --scale=NAME       text: the time scale of the times (default as_given)\n"
    "      --free-form        text: read the curve as choice 10 of eclipta does\n"
    "      --csv              comma-separated table\n"
    "  -l, --layout=N         an observation file for choice 5 of eclipta, layout 0-3\n"
    "      --resamples=N      bootstrap resamples (default 200)\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "The table has a header line and a row a minimum: time, error (days), type (p or s),\n"
    "n (points in the window), kvw_time, kvw_error, flags (asymmetric, trend, gap,\n"
    "partial, few-points, joined by +; - for none) and scale (BJD_TDB for FITS files).\n"
    "Exit status: 0 minima timed; 1 none, or an input that cannot be read; 2 wrong usage.\n"
    "The method and the flags are described in eclipta-minima(1).\n";

// Returns the status instead of exiting, so that main can report a wrong call and leave in one
// return statement.
int usage_error(const std::string &what) {
    std::cerr << "eclipta-minima: " << what
              << "\nTry 'eclipta-minima --help' for more information.\n";
    return minima::EXIT_USAGE;
}

// The whole text has to be used up: "0.1d" fails at the d, and an empty text fails because strtod
// moves nowhere. The words nan and inf do pass, so each caller's range check has to turn them
// away.
bool number(const char *text, double &x) {
    char *end = nullptr;
    x = std::strtod(text, &end);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char **argv) {
    minima::Settings s;
    // Options with no short letter are numbered from 256, above any character code, so that they
    // cannot collide with 'e', 'w' or 'l' in the switch.
    enum { FLUX = 256, SCALE, FREE_FORM, CSV, RESAMPLES };
    const option options[] = {{"ephemeris", required_argument, nullptr, 'e'},
                              {"window", required_argument, nullptr, 'w'},
                              {"flux", required_argument, nullptr, FLUX},
                              {"scale", required_argument, nullptr, SCALE},
                              {"free-form", no_argument, nullptr, FREE_FORM},
                              {"csv", no_argument, nullptr, CSV},
                              {"layout", required_argument, nullptr, 'l'},
                              {"resamples", required_argument, nullptr, RESAMPLES},
                              {"help", no_argument, nullptr, 'h'},
                              {"version", no_argument, nullptr, 'V'},
                              {nullptr, 0, nullptr, 0}};
    int c;
    double x = 0;
    // A long option with a nullptr flag comes back as its last field, so -e and --ephemeris reach
    // the same case. A repeated option overwrites the earlier value.
    while ((c = getopt_long(argc, argv, "e:w:l:hV", options, nullptr)) != -1) {
        switch (c) {
        case 'e':
            s.ephemeris = optarg;
            break;
        case 'w':
            // Written as negated comparisons because NaN fails both and is thus refused. Zero is
            // refused too, since in Settings it means a width taken from the data.
            if (!number(optarg, s.window) || !(s.window > 0) || !(s.window < 1e6))
                return usage_error("--window needs a positive number of days");
            break;
        case FLUX:
            s.flux = optarg;
            if (s.flux != "PDCSAP_FLUX" && s.flux != "SAP_FLUX")
                return usage_error("--flux is PDCSAP_FLUX or SAP_FLUX");
            break;
        case SCALE:
            s.scale = optarg;
            // An empty name is refused here, which leaves an empty s.scale to mean that the option
            // was not given.
            if (!minima::clean_name(s.scale))
                return usage_error(
                    "--scale needs a name without blanks, commas or control characters");
            break;
        case FREE_FORM:
            s.free_form = true;
            break;
        case CSV:
            s.csv = true;
            break;
        case 'l':
            // NaN differs from all four numbers and is refused with the rest; "2.0" is taken as 2.
            if (!number(optarg, x) || (x != 0 && x != 1 && x != 2 && x != 3))
                return usage_error("--layout is 0, 1, 2 or 3");
            s.layout = int(x);
            break;
        case RESAMPLES:
            // The bounds keep the conversion to int in range, and the comparison with floor
            // refuses fractions and NaN: "2e2" gives 200, "2.5" is an error.
            if (!number(optarg, x) || x < 0 || x > 100000 || x != std::floor(x))
                return usage_error("--resamples needs a whole number from 0 to 100000");
            s.resamples = int(x);
            break;
        case 'h':
            std::cout << USAGE;
            return minima::EXIT_OK;
        case 'V':
            std::cout << "eclipta-minima (eclipta) " ECLIPTA_VERSION "\n" ECLIPTA_LICENCE;
            return minima::EXIT_OK;
        // getopt_long also comes here for an option lacking its argument, after printing a message
        // of its own that names the option.
        default:
            return usage_error("unknown option");
        }
    }
    // What getopt_long leaves from optind on are the file names, and exactly one is wanted.
    if (argc - optind != 1)
        return usage_error(argc == optind ? "a light-curve file is needed"
                                          : "one light-curve file at a time");
    // known before the curve is read, so that a wrong call is told as one whatever the curve
    if (s.layout == 3 && s.ephemeris.empty())
        return usage_error("layout 3 needs the epochs: give --ephemeris");
    s.curve = argv[optind];
    return minima::run(s, std::cout, std::cerr);
}
