// The command line of a program that is a dialogue: no arguments but --help and --version.
#pragma once

namespace about {

// Given the arguments of main and the program's --help text: answers --help or --version
// on standard output and exits with status 0 (1 when the answer cannot be written);
// writes a one-line error to standard error and exits with status 2 on any other
// argument; returns when there is none.
void dialogue_arguments(int argc, char **argv, const char *program, const char *usage);

} // namespace about
