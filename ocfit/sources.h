// The sources of minima besides the results log: the plain table of times, errors and
// types, the observation files of choice 5, and the ephemeris to reduce them against.
#pragma once
#include "minima.h"
#include <string>
#include <vector>

namespace ocfit {

// The plain table: a header line naming the columns time, error and type (in any order;
// further columns are passed over), comma- or blank-separated; type p or s (also 1, 2, 0
// as choice 5 codes them); an empty error field or "-" gives none. Empty lines and lines
// starting with '#' are passed over; a line that cannot be read is passed over with a note.
// False (and why in notes) when the file cannot be read or has no time column.
bool read_table(const std::string &path, int source, Minima &out, std::vector<std::string> &notes);

// True when the first line that is neither empty nor a comment names a time column.
bool looks_like_table(const std::string &path);

// An observation file of choice 5 in layout 0 to 3, read as choice 5 reads it. The times
// carry no errors. False when the file cannot be opened.
bool read_observation_file(const std::string &path, int layout, int source, Minima &out,
                           std::vector<std::string> &notes);

// The layout of an observation file guessed from its first line: 0 one number, 1 a
// number and a type code; -1 when it cannot be told (layouts 2 and 3 are named).
int guess_layout(const std::string &path);

// --ephemeris: "M0,P" or "M0,P,q", or an ephemeris file (.cat) of choice 1 (name record,
// then the nine star values, P and M0). False with why when it cannot be read.
bool read_elements(const std::string &text, Elements &e, std::string &why);

} // namespace ocfit
