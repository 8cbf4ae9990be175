// Built without the line-editing library: the console reads standard input as it is.
#include "line_editor.h"

namespace rio::line_editor {

std::FILE *open() { return nullptr; }

} // namespace rio::line_editor
