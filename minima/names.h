// Names from the command line and from the files, made safe to show and fit for the table.
#pragma once
#include "printable/printable.h"
#include <string>
#include <string_view>

namespace minima {

// File names and header values shown without control characters.
using text::printable;

// A name for the table's scale column: printable characters, no blank or separator.
bool clean_name(std::string_view s);

} // namespace minima
