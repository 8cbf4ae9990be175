// A row of astropy's table of cases (cases.tsv, made by make_cases.py): its tab-separated
// fields, and the star and site it describes.
#pragma once
#include "sky/conversion.h"
#include <string>
#include <vector>

namespace cases {

std::vector<std::string> fields(const std::string &line);

// Every row of the table after its header, split into fields; none when it cannot be read.
std::vector<std::vector<std::string>> rows();

// The star (columns 2-7) and the site (8-10, "-" for the geocentre) of a row; false when a
// field does not read.
bool setup(const std::vector<std::string> &f, sky::Setup &s);

} // namespace cases
