// eclipta-bjd: times of minimum to BJD_TDB from ICRS coordinates, on ERFA.
#include "bjd/command_line.h"
#include "bjd/run.h"
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv) {
    CommandLine cl = parse_command_line(argc, argv);

    // Lines typed at a terminal, or read at one, are answered at once; files go in blocks.
    static char out_buffer[1 << 16];
    bool watched = isatty(STDIN_FILENO) || isatty(STDOUT_FILENO);
    std::setvbuf(stdout, out_buffer, watched ? _IOLBF : _IOFBF, sizeof out_buffer);
    if (!cl.setup.site.given && !cl.quiet)
        bjd::message("no site given: times are for the Earth's centre (at most 21 ms from a"
                     " site on the ground)");
    bjd::Run r(cl.setup, cl.run);
    if (cl.header)
        r.header();
    // the times and files in their order; standard input when none is given
    if (cl.inputs.empty())
        r.file("-");
    for (const char *input : cl.inputs) {
        if (r.stopped())
            break;
        if (reads_as_number(input))
            r.time_argument(input);
        else
            r.file(input);
    }
    if (std::fflush(stdout) != 0) {
        std::perror("eclipta-bjd: standard output");
        return 1;
    }
    return r.exit_status();
}
