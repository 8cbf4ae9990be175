#include "fields.h"
#include "recordio/field_read.h"
#include <cstring>
#include <vector>

namespace plot {

namespace {

// The field with blanks for the columns beyond the line; an all-blank field is not a
// number here (the record layer reads it as 0).
bool field_of(const std::string &line, int c, int w, std::vector<char> &f) {
    f.assign(std::size_t(w), ' ');
    bool any = false;
    for (int i = 0; i < w; ++i) {
        std::size_t at = std::size_t(c + i);
        if (at < line.size()) {
            f[std::size_t(i)] = line[at];
            any = any || line[at] != ' ';
        }
    }
    return any;
}

} // namespace

bool real_field(const std::string &line, int c, int w, double &x) {
    std::vector<char> f;
    return field_of(line, c, w, f) && rio::read_real(f.data(), w, 0, 0, x) == 0;
}

bool int_field(const std::string &line, int c, int w, std::int32_t &v) {
    std::vector<char> f;
    return field_of(line, c, w, f) && rio::read_int(f.data(), w, v) == 0;
}

bool text_at(const std::string &line, int c, std::string_view text) {
    return line.size() >= c + text.size() &&
           std::string_view(line).substr(std::size_t(c), text.size()) == text;
}

bool real_argument(const char *text, double &x) {
    std::string s(text);
    // the field reader takes blanks as nothing: a blank inside a number would join digits
    if (s.empty() || s.size() > 60 || s.find(' ') != std::string::npos)
        return false;
    return real_field(s, 0, int(s.size()), x);
}

} // namespace plot
