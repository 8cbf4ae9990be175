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

// The next line of a chunk read up to an LF: it ends at LF, CR LF or a lone CR (the line
// end of old Macintosh files, and the last byte of a file cut after its CR).
std::string_view next_line(std::string_view &rest, std::string_view &end) {
    std::size_t i = rest.find_first_of("\r\n");
    if (i == std::string_view::npos) {
        std::string_view line = rest;
        end = {};
        rest = {};
        return line;
    }
    std::size_t n = rest[i] == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n' ? 2 : 1;
    std::string_view line = rest.substr(0, i);
    end = rest.substr(i, n);
    rest.remove_prefix(i + n);
    return line;
}

} // namespace

void Run::stream_lines(std::FILE *fp, const std::string &name) {
    long number = 0;
    char *buf = nullptr;
    std::size_t cap = 0;
    ssize_t len;
    // one line at a time: nothing is kept from one line to the next
    while (!stopped() && (len = ::getline(&buf, &cap, fp)) >= 0) {
        std::string_view rest(buf, std::size_t(len));
        while (!stopped() && !rest.empty()) {
            std::string_view end;
            std::string_view text = next_line(rest, end);
            ++number;
            line(name, number, text, end);
        }
    }
    std::free(buf);
    if (std::ferror(fp))
        bad(name, std::string("cannot read: ") + std::strerror(errno));
}

void Run::line(const std::string &name, long number, std::string_view text, std::string_view end) {
    std::string_view ending = end.empty() ? std::string_view("\n") : end;
    if (passes_through(text)) {
        out_.assign(text);
        out_ += ending;
        write(out_);
        return;
    }
    where_ = name + ":" + std::to_string(number);
    std::string_view time = column_of(text, options_.column);
    if (time.empty()) {
        bad(where_, "no column " + std::to_string(options_.column) + " on the line");
        return;
    }
    if (!columns(time, cols_, reason_)) {
        bad(where_, reason_);
        return;
    }
    out_.assign(text);
    out_ += cols_;
    out_ += ending;
    write(out_);
}

} // namespace bjd
