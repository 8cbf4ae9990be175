// Text from the command line and from files, made safe to show at a terminal.
#pragma once
#include <string>
#include <string_view>

namespace text {

// Control characters (and DEL) as '?', so that a file name or a value read cannot move the
// cursor or end a line where it is shown.
std::string printable(std::string_view s);

} // namespace text
