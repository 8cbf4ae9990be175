// Observation files in the four layouts of eclipta's choice 5, read record by record by
// choice 5's own reader (read_observation) on unit 3. The stream the unit reads is tapped:
// the bytes it takes are kept until the records they make are written out, each data
// record with its new columns, so the file comes out as it went in.
#include "bjd/run.h"
#include "ephemeris/oc.h"
#include "recordio/recordio.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bjd {

namespace {

constexpr int UNIT = 3;

struct Tap {
    std::FILE *source;
    std::string taken; // bytes read by the record layer, not yet written out as lines
};

ssize_t tap_read(void *cookie, char *buf, std::size_t size) {
    Tap &t = *static_cast<Tap *>(cookie);
    std::size_t got = std::fread(buf, 1, size, t.source);
    t.taken.append(buf, got);
    if (got == 0 && std::ferror(t.source))
        return -1;
    return ssize_t(got);
}

// The tap cannot seek, as a pipe cannot: closing it with bytes still unread (--strict
// stopping early) is then no failure.
int tap_seek(void *, off64_t *, int) {
    errno = ESPIPE;
    return -1;
}

int tap_close(void *cookie) {
    Tap *t = static_cast<Tap *>(cookie);
    int r = t->source == stdin ? 0 : std::fclose(t->source);
    delete t;
    return r;
}

// The next line of the bytes taken, with its line end, split as the record layer splits
// them: at a CR (which takes the next byte along) or at a lone LF.
struct Line {
    std::string text, end;
};
Line pop_line(std::string &taken) {
    std::size_t i = taken.find_first_of("\r\n");
    Line l;
    if (i == std::string::npos) {
        l.text = taken;
        taken.clear();
        return l;
    }
    std::size_t n = taken[i] == '\r' && i + 1 < taken.size() ? 2 : 1;
    l.text = taken.substr(0, i);
    l.end = taken.substr(i, n);
    taken.erase(0, i + n);
    return l;
}

bool blank(const std::string &s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

// "HJD" as a word of a header, in any case ("HJD min", "hjd_min")
bool names_hjd(std::string_view header) {
    for (std::size_t i = 0; i + 3 <= header.size(); ++i) {
        auto letter = [&](std::size_t k) {
            return k < header.size() && std::isalpha(static_cast<unsigned char>(header[k]));
        };
        if ((i == 0 || !letter(i - 1)) && !letter(i + 3) &&
            std::toupper(static_cast<unsigned char>(header[i])) == 'H' &&
            std::toupper(static_cast<unsigned char>(header[i + 1])) == 'J' &&
            std::toupper(static_cast<unsigned char>(header[i + 2])) == 'D')
            return true;
    }
    return false;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The columns of the time in the fixed-column layouts (from 1, both included).
struct Field {
    std::size_t first, last;
};
Field time_field(int layout) {
    return layout == 2 ? Field{6, 17} : Field{8, 19};
}

bool same_number(std::string_view text, double value) {
    JulianDate jd;
    return parse_julian_date(text, jd) && jd.jd1 + jd.jd2 == value;
}

// The time as the line shows it, where the reader read `value` from the layout's columns;
// empty, with the reason, where the columns read another number than the line shows.
std::string_view time_of_fixed_columns(int layout, std::string_view line, double value,
                                       std::string &reason) {
    Field f = time_field(layout);
    const std::string columns = "columns " + std::to_string(f.first) + "-" +
                                std::to_string(f.last) + " of layout " + std::to_string(layout);
    std::size_t a = std::min(f.first - 1, line.size()), b = std::min(f.last, line.size());
    while (a < b && is_blank(line[a]))
        ++a;
    while (b > a && is_blank(line[b - 1]))
        --b;
    if (a == b) {
        reason = "no time in " + columns;
        return {};
    }
    // the number as the eye reads it: digits, point, sign and exponent around the columns
    auto part_of_number = [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' ||
               c == 'd' || c == 'D';
    };
    std::size_t from = a, to = b;
    while (from > 0 && (line[from - 1] == '.' || line[from - 1] == '+' || line[from - 1] == '-' ||
                        (line[from - 1] >= '0' && line[from - 1] <= '9')))
        --from;
    while (to < line.size() && part_of_number(line[to]))
        ++to;
    std::string_view field = line.substr(a, b - a), shown = line.substr(from, to - from);
    if (field.find_first_of(" \t") != std::string_view::npos) {
        reason = columns + " hold more than one number: '" + std::string(line) + "'";
        return {};
    }
    if (shown != field) {
        reason = "the time '" + std::string(shown) + "' runs outside " + columns + ": '" +
                 std::string(line) + "'";
        return {};
    }
    if (!same_number(field, value)) {
        // a field without a point has implied decimals
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        reason = columns + " read " + std::string(buf, r.ptr) + ", not the '" + std::string(field) +
                 "' the line shows: '" + std::string(line) + "'";
        return {};
    }
    return field;
}

// The first value of a free-form record, as written, where it reads as the value read.
std::string_view time_of_free_form(const std::vector<Line> &lines, double value) {
    for (const Line &l : lines) {
        std::string_view t = l.text;
        std::size_t a = t.find_first_not_of(" \t,");
        if (a == std::string_view::npos)
            continue;
        std::size_t b = t.find_first_of(" \t,/", a);
        std::string_view first = t.substr(a, b == std::string_view::npos ? t.npos : b - a);
        return same_number(first, value) ? first : std::string_view{};
    }
    return {};
}

} // namespace

void Run::stream_layout(std::FILE *fp, const std::string &name) {
    Tap *tap = new Tap{fp, {}};
    std::FILE *tapped = fopencookie(tap, "r", {tap_read, nullptr, tap_seek, tap_close});
    if (!tapped) {
        tap_close(tap);
        bad(name, "cannot read");
        return;
    }
    rio::connect_stream(UNIT, tapped, name);
    // the unit (and with it the tap and the file) is closed however the reading ends
    struct Closer {
        ~Closer() { rio::close_all(); }
    } closer;
    const double layout = options_.layout;
    long written = 0; // lines written out (or passed over)

    // The lines of the records read since the last call; the last gets the columns.
    auto take = [&](std::vector<Line> &lines) {
        lines.clear();
        long now = rio::records_read(UNIT);
        for (; written < now; ++written)
            lines.push_back(pop_line(tap->taken));
    };
    std::vector<Line> lines;

    for (int i = 0; i < header_records(layout); ++i) {
        if (rio::at_end(UNIT)) {
            bad(name, "the file ends among its " + std::to_string(header_records(layout)) +
                          " header lines of layout " + std::to_string(options_.layout));
            return;
        }
        rio::read_list(UNIT, {}); // a header line, kept as it is
        take(lines);
        for (const Line &l : lines) {
            if (options_.from == Scale::utc && names_hjd(l.text))
                message("warning: " + name + ":" + std::to_string(written) +
                        ": the header names HJD, but the times are read as JD in UTC: give"
                        " --from=hjd for a precise HJD, or --from=hjd-legacy for eclipta's");
            write(l.text + (l.end.empty() ? "\n" : l.end));
        }
    }

    std::string cols, reason;
    while (!stopped() && !rio::at_end(UNIT)) {
        double Mobs = NAN, type = 0;
        Reading result = Reading::end;
        read_observation(layout, Mobs, type, result);
        take(lines);
        if (lines.empty())
            break;
        where_ = name + ":" + std::to_string(written);
        bool all_blank = true;
        for (const Line &l : lines)
            all_blank = all_blank && blank(l.text);
        if (all_blank) {
            // blank lines: at the end of the file, or a layout-2 record of blanks (a time
            // of 0 to the fixed-column reader)
            for (const Line &l : lines)
                write(l.text + (l.end.empty() ? "\n" : l.end));
            continue;
        }
        // the time as the line shows it, with all its digits; where the record layer read
        // something else than a plain number (a repeat count), its shortest decimal form
        std::string reason_here;
        bool ok = result == Reading::minimum && std::isfinite(Mobs);
        if (ok) {
            std::string_view time;
            char buf[40];
            if (layout == 2 || layout == 3) {
                time = time_of_fixed_columns(options_.layout, lines.back().text, Mobs, reason_here);
            } else if ((time = time_of_free_form(lines, Mobs)).empty()) {
                auto r = std::to_chars(buf, buf + sizeof buf, Mobs);
                time = std::string_view(buf, std::size_t(r.ptr - buf));
            }
            ok = !time.empty() && columns(time, cols, reason_here);
        } else {
            reason_here = "not a record of layout " + std::to_string(options_.layout) + ": '" +
                          lines.back().text + "'";
        }
        // the lines before the last one of a record (blank lines, or the first line of a
        // record continued) are written as they are
        for (std::size_t k = 0; k + 1 < lines.size(); ++k)
            write(lines[k].text + (lines[k].end.empty() ? "\n" : lines[k].end));
        if (!ok) {
            bad(where_, reason_here);
            continue;
        }
        const Line &last = lines.back();
        write(last.text + cols + (last.end.empty() ? "\n" : last.end));
    }
}

} // namespace bjd
