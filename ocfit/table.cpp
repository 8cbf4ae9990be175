// The plain table of minima, as the minimum-timing program writes it.
#include "sources.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>

namespace ocfit {

namespace {

// A comma anywhere makes the line comma-separated, decided line by line. Then empty fields count,
// so "a,,b" gives three; with blanks a run of them is one separator.
std::vector<std::string> split(const std::string &line) {
    std::vector<std::string> f;
    bool commas = line.find(',') != std::string::npos;
    std::string cur;
    bool any = false;
    for (char c : line) {
        bool sep = commas ? c == ',' : (c == ' ' || c == '\t');
        if (sep) {
            if (commas || any)
                f.push_back(cur);
            cur.clear();
            any = false;
        } else if (!(c == ' ' || c == '\t') || any) {
            cur += c;
            any = true;
        }
    }
    // After a comma the last field counts even when empty, so the columns keep their places.
    if (commas || any)
        f.push_back(cur);
    for (std::string &s : f)
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.pop_back();
    return f;
}

// The whole field must be a number, so "12.5x" is refused, as are "inf" and "nan", which
// from_chars would accept.
bool number(const std::string &s, double &x) {
    // from_chars takes no leading plus sign, so it is stepped over first.
    const char *b = s.data(), *e = s.data() + s.size();
    if (b != e && *b == '+')
        ++b;
    auto r = std::from_chars(b, e, x);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(x);
}

std::string lower(std::string s) {
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool skipped(const std::string &line) {
    std::size_t k = line.find_first_not_of(" \t");
    return k == std::string::npos || line[k] == '#';
}

bool get_line(std::istream &in, std::string &line) {
    if (!std::getline(in, line))
        return false;
    // The files are opened in binary mode, so the carriage return of a CR LF line end is still
    // there.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

// Only the first line with content decides; a file that cannot be opened gives false too.
bool looks_like_table(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (get_line(in, line))
        if (!skipped(line)) {
            std::vector<std::string> f = split(line);
            return std::any_of(f.begin(), f.end(),
                               [](const std::string &s) { return lower(s) == "time"; });
        }
    return false;
}

bool read_table(const std::string &path, int source, Minima &out, std::vector<std::string> &notes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        notes.push_back("cannot read " + path);
        return false;
    }
    std::string line;
    // Counts skipped lines as well, so that the notes and Minimum::line give the true place in the
    // file.
    int n = 0;
    int time = -1, error = -1, type = -1;
    while (get_line(in, line)) {
        ++n;
        if (skipped(line))
            continue;
        std::vector<std::string> f = split(line);
        for (std::size_t i = 0; i < f.size(); ++i) {
            std::string name = lower(f[i]);
            if (name == "time")
                time = int(i);
            else if (name == "error")
                error = int(i);
            else if (name == "type")
                type = int(i);
        }
        // The header is the first line with content, whatever it holds; reading resumes after it
        // below.
        break;
    }
    if (time < 0) {
        notes.push_back(path + ": no header line naming a time column (time,error,type)");
        return false;
    }
    while (get_line(in, line)) {
        ++n;
        if (skipped(line))
            continue;
        std::vector<std::string> f = split(line);
        // A column the header lacks (-1) or a line too short reads as empty: that means no error
        // or an undetermined type, but a missing time makes number() fail and the line is passed
        // over.
        auto field = [&](int i) {
            return i >= 0 && std::size_t(i) < f.size() ? f[std::size_t(i)] : std::string();
        };
        Minimum m;
        m.source = source;
        m.line = n;
        bool ok = number(field(time), m.time);
        std::string e = field(error);
        // A negative or unreadable error rejects the whole minimum instead of being taken as no
        // error.
        if (ok && !e.empty() && e != "-")
            ok = number(e, m.error) && m.error >= 0;
        std::string t = lower(field(type));
        if (t == "p" || t == "1" || t == "pri")
            m.type = 1;
        else if (t == "s" || t == "2" || t == "sec")
            m.type = 2;
        else if (!(t.empty() || t == "0" || t == "-"))
            ok = false;
        if (!ok) {
            notes.push_back(path + ":" + std::to_string(n) +
                            ": not a minimum (time,error,type), passed over");
            continue;
        }
        if (!add_minimum(out, m))
            continue;
    }
    return true;
}

} // namespace ocfit
