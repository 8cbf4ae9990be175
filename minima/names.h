// Names from the command line and from the files, made safe to show and fit for the table.
#pragma once
#include <string>
#include <string_view>

namespace minima {

// Control characters (and DEL) as '?', so that a file name or a header value cannot move
// the cursor or end a line where it is shown.
std::string shown(std::string_view s);

// A name for the table's scale column: printable characters, no blank or separator.
bool clean_name(std::string_view s);

} // namespace minima
