// Line editing at the terminal, kept behind one small file so that the record layer does
// not depend on the library: without it (or when it cannot be loaded) open gives null and
// the console reads standard input as it is.
#pragma once
#include <cstdio>

namespace rio::line_editor {

// Opens a stream of the lines typed at the terminal, each ended by LF, read with line
// editing and the session's history after the prompt of console::take_prompt. At the end
// of input (Ctrl-D at an empty line) the stream ends. Null when line editing is not there.
std::FILE *open();

} // namespace rio::line_editor
