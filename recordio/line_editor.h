// Line editing at the terminal, kept behind one small file so that the record layer does
// not depend on the library: without it (or when it cannot be loaded) open says so and
// the console reads the terminal as it is.
#pragma once

namespace rio::line_editor {

// Loads line editing for the terminal; false when it is not there.
bool open();
// One line typed at the terminal after prompt, read with line editing and the session's
// history, its LF included; null at the end of the input (Ctrl-D at an empty line).
const char *get_line(const char *prompt, int &count);

} // namespace rio::line_editor
