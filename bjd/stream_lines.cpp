// Lines of times: the time in one column (blanks or tabs between columns), the line kept
// as it is and the new columns appended. Blank lines and comment lines ('#') pass through.
#include "bjd/run.h"
#include <cerrno>
#include <cstring>
#include <string>

namespace bjd {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The n-th column (from 1) of the line; empty when the line has fewer.
std::string_view column_of(std::string_view line, int n) {
    std::size_t p = 0;
    for (int k = 1;; ++k) {
        while (p < line.size() && is_blank(line[p]))
            ++p;
        std::size_t start = p;
        while (p < line.size() && !is_blank(line[p]))
            ++p;
        if (start == p)
            return {};
        if (k == n)
            return line.substr(start, p - start);
    }
}

bool passes_through(std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && is_blank(line[p]))
        ++p;
    return p == line.size() || line[p] == '#';
}

} // namespace

void Run::stream_lines(std::FILE *fp, const std::string &name) {
    std::string line, cols, reason, out;
    long number = 0;
    char *buf = nullptr;
    std::size_t cap = 0;
    ssize_t len;
    // one line at a time: nothing is kept from one line to the next
    while (!stopped() && (len = ::getline(&buf, &cap, fp)) >= 0) {
        ++number;
        std::string_view text(buf, std::size_t(len));
        std::string_view end;
        if (!text.empty() && text.back() == '\n') {
            bool crlf = text.size() >= 2 && text[text.size() - 2] == '\r';
            end = text.substr(text.size() - (crlf ? 2 : 1));
            text.remove_suffix(end.size());
        }
        if (passes_through(text)) {
            write(std::string_view(buf, std::size_t(len)));
            continue;
        }
        where_ = name + ":" + std::to_string(number);
        std::string_view time = column_of(text, options_.column);
        if (time.empty()) {
            bad(where_, "no column " + std::to_string(options_.column) + " on the line");
            continue;
        }
        if (!columns(time, cols, reason)) {
            bad(where_, reason);
            continue;
        }
        out.assign(text);
        out += cols;
        out += end.empty() ? std::string_view("\n") : end;
        write(out);
    }
    std::free(buf);
    if (std::ferror(fp))
        bad(name, std::string("cannot read: ") + std::strerror(errno));
}

} // namespace bjd
