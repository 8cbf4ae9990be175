// The table of minima, and the observation files of choice 5 of eclipta.
#pragma once
#include "minimum.h"
#include <ostream>
#include <string>
#include <vector>

namespace timing {

// One header line, then a row a minimum: time, error, type, n, kvw_time, kvw_error, flags,
// scale; blank-separated in aligned columns, or comma-separated. KWEE's columns hold "-"
// where it found no minimum.
void write_table(std::ostream &out, const std::vector<Minimum> &minima, const std::string &scale,
                 bool csv);

// An observation file in layout 0 (times), 1 (times and type 1 or 2), 2 (the fixed columns
// of a min*.* list) or 3 (the fixed columns of an o-c*.* list, with the epochs; the
// minima must carry their epochs). False when the layout cannot be written.
bool write_layout(std::ostream &out, const std::vector<Minimum> &minima, int layout,
                  const std::string &scale);

} // namespace timing
