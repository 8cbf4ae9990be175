// eclipta-lite is a dialogue and takes no arguments; it answers only the two every program does.
#include "lite/command_line.h"
#include "about/dialogue_arguments.h"

namespace lite {

namespace {

constexpr char usage[] =
    "Usage: eclipta-lite\n"
    "  or:  eclipta-lite -h | --help | -V | --version\n"
    "The compact edition of eclipta: dates and Julian Dates, the ephemeris of a star,\n"
    "calculated minima, O-C of observed minima (without a correction of the ephemeris)\n"
    "and lists of coming minima, through a numbered menu in Polish (choices 0 to 7). It\n"
    "reads the answers from standard input and writes every result also to the results\n"
    "log oc.out in the working directory.\n"
    "\n"
    "  -h, --help     display this help and exit\n"
    "  -V, --version  output version information and exit\n"
    "\n"
    "The menu and the files are described in eclipta-lite(1) and eclipta-files(5).\n";

} // namespace

void command_line(int argc, char **argv) {
    about::dialogue_arguments(argc, argv, "eclipta-lite", usage);
}

} // namespace lite
