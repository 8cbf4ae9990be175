// The name of a file to read, typed at a terminal: a name of no file (or of a directory) is
// asked again.
#include "answer.h"
#include "console.h"
#include "error_numbers.h"
#include "recordio.h"
#include "report_line.h"
#include "units.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace rio {
namespace {

// The text as a connection takes it: from its first non-blank character to the next blank
// (a text never typed holds NUL bytes, which end it too).
std::string name_in(const Target &t) {
    std::string_view given(static_cast<const char *>(t.p), static_cast<std::size_t>(t.len));
    std::size_t from = given.find_first_not_of(' ');
    if (from == std::string_view::npos)
        return {};
    return std::string(
        given.substr(from, given.find_first_of(std::string_view(" \0", 2), from) - from));
}

// The text equals s, the shorter one extended with blanks.
bool same(const Target &t, std::string_view s) {
    std::string_view given(static_cast<const char *>(t.p), static_cast<std::size_t>(t.len));
    std::size_t n = s.size() > given.size() ? s.size() : given.size();
    for (std::size_t i = 0; i < n; ++i)
        if ((i < given.size() ? given[i] : ' ') != (i < s.size() ? s[i] : ' '))
            return false;
    return true;
}

// Reads the name until it names a file, not a directory (or is the other answer); Read
// reads it once.
template <class Read> void read_until_a_file(Target name, std::string_view other, Read read) {
    std::string before(static_cast<const char *>(name.p), static_cast<std::size_t>(name.len));
    for (;;) {
        read();
        if (!console::typing() || (!other.empty() && same(name, other)))
            return;
        std::string file = name_in(name);
        struct stat st;
        bool found = !file.empty() && stat(file.c_str(), &st) == 0;
        if (found && !S_ISDIR(st.st_mode))
            return;
        // the first line of the report that connecting a unit to it would give
        int err = file.empty() ? no_name : found ? access_denied : old_missing;
        units::reason = found ? EISDIR : 0;
        char line[512];
        report_line(err, -1, false, line, sizeof line);
        std::size_t used = std::strlen(line);
        if (!file.empty())
            std::snprintf(line + used, sizeof line - used, ", File=%s", file.c_str());
        before.copy(static_cast<char *>(name.p), before.size());
        answer::refuse(line,
                       "Type the name of an existing file; none is made of a name typed here.");
    }
}

} // namespace

void read_file_name(Target name, std::string_view other, Where at) {
    read_until_a_file(name, other, [&] { read_list(CONSOLE, {name}, Handling::plain, at); });
}

void read_file_name(const Format &fmt, Target name, Where at) {
    read_until_a_file(name, {}, [&] { read_fmt(CONSOLE, fmt, {name}, Handling::plain, at); });
}

} // namespace rio
