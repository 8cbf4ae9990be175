// Light curves from text and from the free-form records choice 10 reads.
#pragma once
#include "curve.h"
#include <istream>
#include <string>
#include <vector>

namespace timing {

// A note on a line passed over: its number and why.
struct LineNote {
    long line = 0;
    std::string what;
};

// Plain text: two or three numbers a line (time, magnitude, error), blank- or
// comma-separated. Empty lines and lines starting with '#' are skipped; other lines
// before the first data line are header lines, those after it damaged lines: both are
// passed over and noted. A line of one number or of four and more is a damaged line
// wherever it stands.
Curve read_text_curve(std::istream &in, std::vector<LineNote> &headers,
                      std::vector<LineNote> &damaged);

// A light curve as choice 10 of eclipta reads it: free-form records of a time and a
// brightness, to the end of the file or to the first record that is not two numbers.
// False with a message when the file cannot be opened.
bool read_free_form_curve(const std::string &path, Curve &c, std::string &message);

} // namespace timing
