// The common free-form read of a file, taken from memory: one line of plain numbers.
// Internal to the record layer.
#pragma once
#include "item.h"
#include "units.h"

namespace rio::list_line {

// With the look-ahead on the first character of a line of a file unit, takes the line at
// once and reads the targets from it when each is a number (sign, digits, point, digits)
// followed by blanks or tabs, the last one by any separator, all on that line: the line
// is then consumed as end_in consumes it, and true returned. Otherwise false: nothing has
// been consumed, the bytes taken are read again by the general read, and targets already
// assigned get the same values from it.
bool read(units::Unit &u, const Target *t, const Target *end);

} // namespace rio::list_line
