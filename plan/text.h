// Small text helpers: fields, case, and names made safe to show.
#pragma once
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
// Control characters (and DEL) as '?', so that a name from a file cannot move the cursor or
// end a line where it is shown.
std::string printable(std::string_view s);

} // namespace plan
