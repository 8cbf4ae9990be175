// eclipta is a dialogue and takes no arguments; it answers only the two every program does.
#include "command_line.h"
#include "eclipta_version.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char usage[] =
    "Usage: eclipta\n"
    "  or:  eclipta --help | --version\n"
    "Times the minima of eclipsing stars: dates and Julian Dates, the heliocentric\n"
    "correction, predicted minima, O-C with a correction of the ephemeris, mean minima,\n"
    "minimum timing by Kwee and van Woerden, and visual estimates to magnitudes, through\n"
    "a numbered menu in Polish (choices 0 to 12). It reads the answers from standard\n"
    "input and writes every result also to the results log oc.out in the working\n"
    "directory.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "The menu and the files are described in eclipta(1) and eclipta-files(5).\n"
    "Report bugs to the eclipta developers, with the answers typed and the oc.out.\n";

constexpr char version[] =
    "eclipta " ECLIPTA_VERSION "\n"
    "Copyright (C) 2026 the eclipta developers\n"
    "License BSD-3-Clause: <https://opensource.org/licenses/BSD-3-Clause>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

[[noreturn]] void answer(const char *text) {
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("eclipta: write error\n", stderr);
        std::exit(1);
    }
    std::exit(0);
}

} // namespace

void command_line(int argc, char **argv) {
    if (argc < 2)
        return;
    const bool help = std::strcmp(argv[1], "--help") == 0;
    const bool show_version = std::strcmp(argv[1], "--version") == 0;
    if (argc == 2 && help)
        answer(usage);
    if (argc == 2 && show_version)
        answer(version);
    // One of the two and nothing after it: name the first argument that does not belong.
    const char *wrong = help || show_version ? argv[2] : argv[1];
    std::fprintf(stderr, "eclipta: unexpected argument '%s'; see 'eclipta --help'\n", wrong);
    std::exit(2);
}
