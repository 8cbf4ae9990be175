/*
 * Loads a light curve whole, splits it at LF, strips trailing CRs and sorts the lines: those a
 * free-form reader can take go to the text, the others are counted. Results are added to the
 * caller's CurveLines without a reset, so it must come in fresh. skipped_note then words the two
 * counters for the user.
 */
#include "curve.h"
#include "fields.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plot {

namespace {

bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

// The item from i, moving i past it; empty at the end of the line.
std::string item(const std::string &line, std::size_t &i) {
    while (i < line.size() && is_separator(line[i]))
        ++i;
    std::size_t start = i;
    while (i < line.size() && !is_separator(line[i]))
        ++i;
    return line.substr(start, i - start);
}

bool time_and_brightness(const std::string &line) {
    // "2450000.5, 12.3 x" passes: the first two items decide, and what follows them is not looked
    // at.
    std::size_t i = 0;
    std::string t = item(line, i), m = item(line, i);
    double x = 0;
    return !t.empty() && !m.empty() && real_argument(t.c_str(), x) && real_argument(m.c_str(), x);
}

} // namespace

bool numeric_lines(const std::string &path, CurveLines &c, std::string &message) {
    std::string all;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t n = fd < 0 ? -1 : 0;
    char buf[65536];
    while (fd >= 0 && ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0)
            all.append(buf, std::size_t(n));
    if (n < 0) {
        // errno still holds the failure of open or read here; close comes after, as it may change
        // it.
        message = "cannot read " + path + ": " + std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    close(fd);
    int number = 0;
    for (std::size_t i = 0; i < all.size();) {
        std::size_t end = all.find('\n', i);
        std::string line = all.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // A last line without LF is still taken; i then stands at the end and stops the loop.
        i = end == std::string::npos ? all.size() : end + 1;
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        ++number;
        // A line of commas alone is not blank here; it yields no items and counts as skipped.
        if (line.find_first_not_of(" \t") == std::string::npos || time_and_brightness(line)) {
            c.text += line + "\n";
        } else if (c.skipped++ == 0) {
            c.first_skipped = number;
        }
    }
    return true;
}

std::string skipped_note(const CurveLines &c) {
    if (c.skipped == 0)
        return {};
    return std::to_string(c.skipped) +
           (c.skipped == 1 ? " line that is not" : " lines that are not") +
           " a time and a brightness passed over, the first at line " +
           std::to_string(c.first_skipped);
}

} // namespace plot
