// The lines a person types at the terminal, as the console input unit reads them.
// Internal to the record layer.
#pragma once
#include <cstdio>

namespace rio::typed_lines {

// A stream of the lines typed, each ended by LF, read through the line editor when
// editing runs. On a UTF-8 terminal each line is converted into the records' character set
// before it is handed on; a line that cannot be is refused and the prompt asked again. At
// the end of the input the stream ends. Null when the stream cannot be made.
std::FILE *open(bool editing);

} // namespace rio::typed_lines
