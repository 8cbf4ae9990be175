// The name of a file to read, typed at a terminal: a name of no file is asked again.
#include "answer.h"
#include "console.h"
#include "error_numbers.h"
#include "recordio.h"
#include "report_line.h"
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace rio {
namespace {

// The text as a connection takes it: from its first non-blank character to the next blank.
std::string name_in(const Target &t) {
    std::string_view given(static_cast<const char *>(t.p), static_cast<std::size_t>(t.len));
    std::size_t from = given.find_first_not_of(' ');
    if (from == std::string_view::npos)
        return {};
    return std::string(given.substr(from, given.find(' ', from) - from));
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

// Reads the name until it names a file (or is the other answer); Read reads it once.
template <class Read> void read_until_a_file(Target name, std::string_view other, Read read) {
    std::string before(static_cast<const char *>(name.p), static_cast<std::size_t>(name.len));
    for (;;) {
        read();
        if (!console::typing() || (!other.empty() && same(name, other)))
            return;
        std::string file = name_in(name);
        struct stat st;
        if (!file.empty() && stat(file.c_str(), &st) == 0)
            return;
        char line[512];
        std::snprintf(line, sizeof line, "Error %d: %s, File=%s", old_missing,
                      error_text(old_missing), file.c_str());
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
