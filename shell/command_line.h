// The command line of eclipta: --help and --version, nothing else.
#pragma once

// Given the arguments of main: answers --help or --version on standard output and exits
// with status 0; writes a one-line error to standard error and exits with status 2 on
// any other argument; returns when there is none.
void command_line(int argc, char **argv);
