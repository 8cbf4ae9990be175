// Where the pictures and tables go, and the drawing of a picture by gnuplot.
#pragma once
#include <string>
#include <vector>

namespace plot {

struct Output {
    std::string prefix;            // put before every file name (a directory ends in '/')
    std::string format = "png";    // png, svg or pdf
    int width = 800, height = 600; // pixels (pdf: hundredths of an inch)
    std::string gnuplot;           // the program named by --gnuplot; empty: searched
    bool draw = true;
};

// What a subcommand wrote, in order, and whether every picture was drawn.
struct Written {
    std::vector<std::string> files;
    bool pictures_missing = false;
    std::string why; // what went wrong with the pictures
};

// A star name (or any name) as part of a file name: lower case, blanks to '-', only
// letters, digits, '-', '_' and '+' kept; "star" when nothing is left.
std::string file_stem(const std::string &name);

// Prefix + stem + "." + kind + "." + extension, with the prefix's directory made.
std::string out_path(const Output &o, const std::string &stem, const std::string &kind,
                     const std::string &extension);
// The last component of a path.
std::string base_name(const std::string &path);

// A text as a gnuplot string in single quotes.
std::string gp_quote(const std::string &s);
// A name for a double-quoted gnuplot string or a comment line: double quotes and
// backquotes (gnuplot runs a backquoted command there) become ', backslashes (which would
// start an escape or continue a comment) /.
std::string harmless(std::string t);
// The terminal and output lines of a script drawing picture (a base name).
std::string gp_terminal(const Output &o, const std::string &picture);

// Writes a file; false when it cannot be written.
bool write_text(const std::string &path, const std::string &text);

// The gnuplot program: --gnuplot, else gnuplot on PATH, else the one found when the
// program was built. Empty when there is none.
std::string find_gnuplot(const Output &o);

// Writes the table and the script, then runs gnuplot on the script in its directory.
// The table and the script are kept in any case.
void draw(const Output &o, const std::string &table, const std::string &table_text,
          const std::string &script, const std::string &script_text, const std::string &picture,
          Written &w);

} // namespace plot
