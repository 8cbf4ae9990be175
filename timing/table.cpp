/*
 * Prints minima as text in two ways: a report table under one header, and observation files in
 * four numbered layouts. Both take the minima in the order given and keep no state between calls.
 * The layout writer makes its refusals before its first output, so a false return leaves the
 * stream untouched.
 */
#include "table.h"
#include <cmath>
#include <cstdio>

namespace timing {

namespace {

std::string format(const char *f, double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, x);
    return buf;
}

} // namespace

void write_table(std::ostream &out, const std::vector<Minimum> &minima, const std::string &scale,
                 bool csv) {
    const char *sep = csv ? "," : " ";
    if (csv)
        out << "time,error,type,n,kvw_time,kvw_error,flags,scale\n";
    else
        out << "time            error     type     n kvw_time        kvw_error flags scale\n";
    for (const Minimum &m : minima) {
        // This one test governs both KWEE columns: kvw_error is not looked at by itself.
        bool kvw = std::isfinite(m.kvw_time);
        std::string n = std::to_string(m.n);
        // Right-aligns n to five characters: 123 gets two blanks. The difference is unsigned and
        // would wrap for longer numbers, hence the size test.
        if (!csv)
            n.insert(0, n.size() < 5 ? 5 - n.size() : 0, ' ');
        // The three blanks put the type under the last letter of its heading. The padded dashes
        // are 15 and 9 characters wide, like 2450000.1234567 and 0.0012345, to keep later columns
        // in line.
        out << format("%.7f", m.time) << sep << format("%.7f", m.error) << sep << (csv ? "" : "   ")
            << m.type << sep << n << sep
            << (kvw   ? format("%.7f", m.kvw_time)
                : csv ? "-"
                      : "-              ")
            << sep
            << (kvw   ? format("%.7f", m.kvw_error)
                : csv ? "-"
                      : "-        ")
            << sep << flag_words(m.flags) << sep << scale << "\n";
    }
}

bool write_layout(std::ostream &out, const std::vector<Minimum> &minima, int layout,
                  const std::string &scale) {
    if (layout < 0 || layout > 3)
        return false;
    if (layout == 3)
        for (const Minimum &m : minima)
            if (!std::isfinite(m.epoch))
                return false;
    if (layout == 2)
        out << "nr   min " << scale << "\n";
    if (layout == 3)
        out << "O-C of the minima, " << scale
            << "\nnr     min                                      E\n";
    int nr = 0;
    for (const Minimum &m : minima) {
        ++nr;
        char line[96];
        switch (layout) {
        case 0:
            std::snprintf(line, sizeof line, "%.6f", m.time);
            break;
        case 1:
            // Any type but 's' counts as 1.
            std::snprintf(line, sizeof line, "%.6f %d", m.time, m.type == 's' ? 2 : 1);
            break;
        case 2:
            // the time in columns 6-17, the type in 25-27
            std::snprintf(line, sizeof line, "%4d %12.4f       %s", nr, m.time,
                          m.type == 's' ? "sec" : "pri");
            break;
        default:
            // the time in columns 8-19, the epoch in 50-57
            std::snprintf(line, sizeof line, "%5d  %12.4f%30s%8.1f", nr, m.time, "", m.epoch);
            break;
        }
        out << line << "\n";
    }
    return true;
}

} // namespace timing
