/*
 * Cuts lines into fields and tidies them for the readers of sites and stars. split drops empty
 * fields, which suits free-form lines, while split_csv keeps them, because there a field's
 * position tells its column.
 */
#include "plan/text.h"
#include <cctype>

namespace plan {

std::string trim(std::string_view s) {
    std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos)
        return {};
    std::size_t b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

std::vector<std::string> split(std::string_view s, std::string_view separators) {
    std::vector<std::string> out;
    std::size_t i = 0;
    // The bound includes s.size() so that a string ending in a separator is still handled; i then
    // becomes size + 1 and the loop ends.
    while (i <= s.size()) {
        std::size_t j = s.find_first_of(separators, i);
        if (j == std::string_view::npos)
            j = s.size();
        std::string f = trim(s.substr(i, j - i));
        if (!f.empty())
            out.push_back(f);
        i = j + 1;
    }
    return out;
}

bool split_csv(std::string_view line, std::vector<std::string> &fields) {
    fields.clear();
    std::string f;
    bool quoted = false, was_quoted = false;
    // quoted means inside quotes, where commas are plain text; was_quoted lasts until the next
    // comma and keeps the field from being trimmed. The line "a, ""b""", c gives the two fields a,
    // "b" and c.
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                f += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                f += c;
            }
        } else if (c == '"') {
            if (trim(f).empty())
                f.clear(); // blanks before an opening quote are no part of the field
            quoted = was_quoted = true;
        } else if (was_quoted && (c == ' ' || c == '\t')) {
            // blanks after the closing quote are no part of the field
        } else if (c == ',') {
            fields.push_back(was_quoted ? f : trim(f));
            f.clear();
            was_quoted = false;
        } else {
            f += c;
        }
    }
    if (quoted)
        return false;
    // The last field has no comma after it, so it is added here; an empty line thus gives one
    // empty field.
    fields.push_back(was_quoted ? f : trim(f));
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char &c : out)
        c = char(std::tolower((unsigned char)c));
    return out;
}

std::string strip_comment(std::string_view line) {
    return std::string(line.substr(0, line.find('#')));
}

} // namespace plan
