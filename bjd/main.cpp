// eclipta-bjd: times of minimum to BJD_TDB from ICRS coordinates, on ERFA.
#include "bjd/command_line.h"
#include "bjd/run.h"
#include <cstdio>

int main(int argc, char **argv) {
    CommandLine cl = parse_command_line(argc, argv);

    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    if (!cl.setup.site.given)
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
