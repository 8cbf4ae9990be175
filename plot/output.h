// Where the pictures and tables go: names from the prefix, and the files of a run queued
// in a gnuplot job (see gnuplot/gnuplot.h), written and drawn at its end.
#pragma once
#include "gnuplot/gnuplot.h"
#include <string>

namespace plot {

struct Output {
    std::string prefix;            // put before every file name (a directory ends in '/')
    std::string format = "png";    // png, svg or pdf
    int width = 800, height = 600; // pixels (pdf: hundredths of an inch)
    std::string gnuplot;           // the program, resolved at start-up; empty: none found
    std::string gnuplot_given;     // as --gnuplot named it
    bool draw = true;
};

// The files of a run, with the inputs they must not overwrite.
using Written = gnuplot::Job;

using gnuplot::file_stem;

// Prefix + stem + "." + kind + "." + extension.
std::string out_path(const Output &o, const std::string &stem, const std::string &kind,
                     const std::string &extension);
// The last component of a path.
std::string base_name(const std::string &path);

// The terminal and output lines of a script drawing picture (a base name).
std::string gp_terminal(const Output &o, const std::string &picture);

// Queues the table and the script, and the picture the script draws in its directory.
// The table and the script are kept in any case.
void draw(const Output &o, const std::string &table, const std::string &table_text,
          const std::string &script, const std::string &script_text, const std::string &picture,
          Written &w);

} // namespace plot
