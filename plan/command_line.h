// The command line of eclipta-plan.
#pragma once
#include "plan/planner.h"
#include <string>
#include <vector>

struct CommandLine {
    std::string site;                 // as typed: coordinates or a name
    int year = 0, month = 0, day = 0; // the first night's evening; 0: tonight
    int nights = 7;
    plan::Constraints constraints;
    bool refraction = false;
    std::string zone;               // --tz
    std::string csv, ics, picture;  // files to write, empty for none
    std::vector<std::string> files; // ephemeris files and catalogues
};

// Parses the options; --help and --version are answered and a wrong command line is
// reported (exit status 2) here, so only a command line to run returns.
CommandLine parse_command_line(int argc, char **argv);
