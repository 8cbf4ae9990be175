// A light curve's lines as the free-form reader of KWEE is to see them: every line that
// holds a time and a brightness, with the lines that do not (a header, a comment) left out
// and counted.
#pragma once
#include <string>

namespace plot {

struct CurveLines {
    std::string text;      // the lines kept, each ended by LF
    int skipped = 0;       // lines that are not a time and a brightness
    int first_skipped = 0; // the number of the first of them
};

// Reads a light curve (LF, CR LF or CR CR LF line ends). A line is kept when its first two
// items (separated by blanks, tabs or commas) are numbers; empty lines are kept, as the
// free-form reader passes over them. False with a message when the file cannot be read.
bool numeric_lines(const std::string &path, CurveLines &c, std::string &message);

// "N lines that are not a time and a brightness passed over, the first at line L", or empty.
std::string skipped_note(const CurveLines &c);

} // namespace plot
