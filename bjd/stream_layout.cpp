// Observation files in the four layouts of eclipta's choice 5, read record by record by
// choice 5's own reader (read_observation) on unit 3. The stream the unit reads is tapped:
// the bytes it takes are kept until the records they make are written out, each data
// record with its new columns, so the file comes out as it went in.
#include "bjd/run.h"
#include "ephemeris/oc.h"
#include "recordio/recordio.h"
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

} // namespace

void Run::stream_layout(std::FILE *fp, const std::string &name) {
    Tap *tap = new Tap{fp, {}};
    std::FILE *tapped = fopencookie(tap, "r", {tap_read, nullptr, nullptr, tap_close});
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
        for (const Line &l : lines)
            write(l.text + (l.end.empty() ? "\n" : l.end));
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
        // the time as the reader read it: its shortest decimal form gives back the digits
        // of the file whenever they were 15 significant digits or fewer (a double holds no
        // more)
        std::string reason_here;
        bool ok = result == Reading::minimum && std::isfinite(Mobs);
        if (ok) {
            char buf[40];
            auto r = std::to_chars(buf, buf + sizeof buf, Mobs);
            ok = columns(std::string_view(buf, std::size_t(r.ptr - buf)), cols, reason_here);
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
