// eclipta-plot: pictures and tables from eclipta's results log and light curves.
#include "commands.h"
#include "eclipta_version.h"
#include "fields.h"
#include <cstdio>
#include <cstring>
#include <getopt.h>
#include <iostream>
#include <string>

namespace {

const char *USAGE =
    "Usage: eclipta-plot [OPTION]... oc LOG\n"
    "       eclipta-plot [OPTION]... fold LOG\n"
    "       eclipta-plot [OPTION]... kvw CURVE T0 W\n"
    "Draw pictures and write tables from eclipta's results log (oc.out) and light curves.\n"
    "\n"
    "  oc LOG        the O-C diagram and table of every star with O-C lines of choice 5\n"
    "  fold LOG      the phase diagram and table of every folded list of choice 9\n"
    "  kvw CURVE T0 W  the minimum of a light curve (time and brightness per line) by\n"
    "                Kwee and van Woerden in the window |t - T0| < W, as choice 10 finds\n"
    "                it, with its error and the revised error of Deeg (2021)\n"
    "\n"
    "  -o, --prefix=PREFIX    put PREFIX before every file name (a directory ends in /)\n"
    "  -f, --format=FORMAT    picture format: png (default), svg or pdf\n"
    "  -s, --size=WxH         picture size in pixels, default 800x600\n"
    "      --rms=MAG          kvw: the scatter of one brightness value, when known\n"
    "  -n, --name=NAME        kvw: the star's name for the file names\n"
    "      --gnuplot=PROGRAM  the gnuplot to run (default: gnuplot on PATH)\n"
    "      --no-pictures      write the tables and gnuplot scripts only\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "Files are named after the star and the kind: ko-aql.oc.png, ko-aql.oc.csv, and\n"
    "ko-aql.oc.gp, the gnuplot script that draws the picture from the table.\n"
    "Exit status: 0 done; 1 nothing to draw or an input that cannot be read; 2 wrong\n"
    "usage; 3 tables written but pictures not drawn (gnuplot missing or failed); 4 a\n"
    "file could not be written, or would have been written over an input.\n"
    "The subcommands and files are described in eclipta-plot(1).\n";

int usage_error(const std::string &what) {
    std::cerr << "eclipta-plot: " << what << "\nTry 'eclipta-plot --help' for more information.\n";
    return plot::EXIT_USAGE;
}

} // namespace

int main(int argc, char **argv) {
    plot::Output o;
    double rms = 0;
    std::string name;
    enum { RMS = 256, GNUPLOT, NO_PICTURES };
    const option options[] = {{"prefix", required_argument, nullptr, 'o'},
                              {"format", required_argument, nullptr, 'f'},
                              {"size", required_argument, nullptr, 's'},
                              {"rms", required_argument, nullptr, RMS},
                              {"name", required_argument, nullptr, 'n'},
                              {"gnuplot", required_argument, nullptr, GNUPLOT},
                              {"no-pictures", no_argument, nullptr, NO_PICTURES},
                              {"help", no_argument, nullptr, 'h'},
                              {"version", no_argument, nullptr, 'V'},
                              {nullptr, 0, nullptr, 0}};
    int c;
    while ((c = getopt_long(argc, argv, "o:f:s:n:hV", options, nullptr)) != -1) {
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
            if (std::sscanf(optarg, "%dx%d", &o.width, &o.height) != 2 || o.width < 100 ||
                o.height < 100 || o.width > 10000 || o.height > 10000)
                return usage_error("size must be WxH in pixels, from 100x100 to 10000x10000");
            break;
        case RMS:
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
        case 'h':
            std::cout << USAGE;
            return plot::EXIT_OK;
        case 'V':
            std::cout << "eclipta-plot (eclipta) " ECLIPTA_VERSION "\n" ECLIPTA_LICENCE;
            return plot::EXIT_OK;
        default:
            return usage_error("unknown option");
        }
    }
    if (std::string fault = gnuplot::output_name_fault(o.prefix); !fault.empty())
        return usage_error("the prefix may not hold " + fault + " (names are plain files)");
    // once, here: gnuplot runs later in the directory of each script
    if (o.draw)
        o.gnuplot = gnuplot::find_program(o.gnuplot_given);
    int left = argc - optind;
    std::string command = left > 0 ? argv[optind] : "";
    if ((command == "oc" || command == "fold") && left == 2)
        return command == "oc" ? plot::command_oc(argv[optind + 1], o, std::cout, std::cerr)
                               : plot::command_fold(argv[optind + 1], o, std::cout, std::cerr);
    if (command == "kvw" && left == 4) {
        double T0 = 0, W = 0;
        if (!plot::real_argument(argv[optind + 2], T0) ||
            !plot::real_argument(argv[optind + 3], W) || !(W > 0))
            return usage_error("kvw needs a number T0 and a positive half-width W, in days");
        return plot::command_kvw(argv[optind + 1], T0, float(W), rms, name, o, std::cout,
                                 std::cerr);
    }
    return usage_error(command.empty() ? "a subcommand is needed: oc, fold or kvw"
                                       : "wrong subcommand or operands: " + command);
}
