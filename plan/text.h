// Small text helpers: fields, case, and names made safe to show.
#pragma once
#include "printable/printable.h"
#include <string>
#include <string_view>
#include <vector>

namespace plan {

// The non-empty fields of s between any of the separators, blanks trimmed off each.
std::vector<std::string> split(std::string_view s, std::string_view separators);
// The fields of one CSV line (RFC 4180 quotes; a doubled quote inside stands for one), blanks
// around each trimmed; false for an unbalanced quote.
bool split_csv(std::string_view line, std::vector<std::string> &fields);
std::string trim(std::string_view s);
std::string lower(std::string_view s);
// The line up to a '#'.
std::string strip_comment(std::string_view line);
// Names from a file shown without control characters.
using text::printable;

} // namespace plan
