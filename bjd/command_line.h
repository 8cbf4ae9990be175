// The command line of eclipta-bjd: the star, the site, the scale read and the output, and
// the times and files to convert.
#pragma once
#include "bjd/run.h"
#include "sky/setup.h"
#include <vector>

struct CommandLine {
    sky::Setup setup;
    bjd::RunOptions run;
    bool header = false;              // --header
    bool quiet = false;               // --quiet
    std::vector<const char *> inputs; // times and file names, in their order
};

// Parses the options; --help and --version are answered and a wrong command line is
// reported (exit status 2) here, so only a command line to run returns.
CommandLine parse_command_line(int argc, char **argv);

// An argument that reads as a decimal number is a time; any other names a file.
bool reads_as_number(const char *arg);
