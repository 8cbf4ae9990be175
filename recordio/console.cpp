// The console output: carriage control, and the line that stays open after each record.
#include "console.h"
#include <cstdio>

namespace rio {
namespace {
bool line_open = false; // a record was shown and no line end has closed it yet
}

namespace console {

int carriage_prefix(char c, char *out) {
    int n = 0;
    if (c == '&')
        return 0; // not even the CR
    out[n++] = '\r';
    if (c == '+')
        return n;
    int feeds = 1;
    if (c == '0')
        feeds = 2;
    else if (c >= '2' && c <= '9')
        feeds = c - '0' + 1;
    out[n++] = '\n';
    if (c == '1') {
        out[n++] = '\f';
        return n;
    }
    for (int i = 1; i < feeds; ++i)
        out[n++] = '\n';
    return n;
}

void show(const char *bytes, int n) {
    std::fwrite(bytes, 1, static_cast<std::size_t>(n), stdout);
    std::fflush(stdout);
    line_open = true;
}

} // namespace console

void end_console_line() {
    if (line_open) {
        std::fwrite("\r\n", 1, 2, stdout);
        line_open = false;
    }
    std::fflush(stdout);
}

} // namespace rio
