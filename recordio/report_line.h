// Pieces of the error report, for the refusals of typed answers as well. Internal to the
// record layer.
#pragma once
#include <cstddef>

namespace rio {

// The first line of the report of err on unit ("Error 112: ..., File=*, Unit=*"), with the
// record and the position when in_record; taken before anything of the unit moves on.
void report_line(int err, int unit, bool in_record, char *out, std::size_t size);
// Writes text to standard error in lines of at most 80 characters, broken at blanks.
void emit(const char *text);

} // namespace rio
