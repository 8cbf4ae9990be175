// Built without the line-editing library: the console reads the terminal as it is.
#include "line_editor.h"

namespace rio::line_editor {

bool open() {
    return false;
}

const char *get_line(const char *, int &count) {
    count = 0;
    return nullptr;
}

} // namespace rio::line_editor
