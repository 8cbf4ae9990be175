// eclipta is a dialogue and takes no arguments; it answers only the two every program does.
#include "command_line.h"
#include "about/dialogue_arguments.h"

namespace {

// The range of choices and the log name repeat what the menu shows, so a new choice in menu_head
// means a change here too. Each piece needs its own \n, since adjacent literals are joined without
// one.
constexpr char usage[] =
    "Usage: eclipta\n"
    "  or:  eclipta -h | --help | -V | --version\n"
    "Times the minima of eclipsing stars: dates and Julian Dates, the heliocentric\n"
    "correction, predicted minima, O-C with a correction of the ephemeris, mean minima,\n"
    "minimum timing by Kwee and van Woerden, and visual estimates to magnitudes, through\n"
    "a numbered menu in Polish (choices 0 to 12). It reads the answers from standard\n"
    "input and writes every result also to the results log oc.out in the working\n"
    "directory.\n"
    "\n"
    "  -h, --help     display this help and exit\n"
    "  -V, --version  output version information and exit\n"
    "\n"
    "The menu and the files are described in eclipta(1) and eclipta-files(5).\n";

} // namespace

void command_line(int argc, char **argv) {
    // Only the program's name and the help text belong to eclipta; the arguments themselves are
    // handled in the call.
    about::dialogue_arguments(argc, argv, "eclipta", usage);
}
