/*
 * Prints the plan as fixed-width text: the header lines as "# " comments, a line of column heads,
 * then a row per minimum. With no minima it stops after the header lines, which already tell why.
 */
#include "plan/clock.h"
#include "plan/report.h"
#include <cstdio>

namespace plan {

namespace {

// The name cut or padded to a column of 16.
std::string name_column(const std::string &name) {
    // The "~" marks a cut name: one of 20 bytes keeps its first 15. The width counts bytes, not
    // characters.
    std::string s = name.size() > 16 ? name.substr(0, 15) + "~" : name;
    s.resize(16, ' ');
    return s;
}

} // namespace

void write_table(std::FILE *out, const Report &r) {
    for (const std::string &line : header_lines(r))
        std::fprintf(out, "# %s\n", line.c_str());
    if (r.plan.minima.empty())
        return;
    // the column heads in the widths of the rows, after the "# " that opens the line
    std::fprintf(
        out,
        "# %-14s %-4s %7s  %-16s  %-5s  %-5s  %-9s  %5s %5s %5s  %5s  %5s %5s  %4s %4s  %-8s %s\n",
        "star", "type", "epoch", "mid (UTC)", "start", "end", "local", "alt:s", "mid", "end", "az",
        "sun:s", "end", "moon", "sep", "coverage", "observable (UTC)");
    for (const Minimum &m : r.plan.minima) {
        const Target &t = r.stars[m.star];
        // The observable span is shown only for partial minima. "partial " is padded to the eight
        // places of the coverage column, so the span lines up under its head.
        std::string seen = m.whole ? "" : " " + utc_clock(m.seen_from) + "-" + utc_clock(m.seen_to);
        std::fprintf(out,
                     "%s %-4s %7.1f  %s  %s  %s  %-9s  %5.1f %5.1f %5.1f  %5.1f  %5.1f %5.1f"
                     "  %4.2f %4.0f  %s%s\n",
                     name_column(t.name).c_str(), m.secondary ? "s" : "p", m.epoch,
                     utc_minute(m.mid).c_str(), utc_clock(m.start).c_str(),
                     utc_clock(m.end).c_str(), local_clock(m.mid).c_str(), m.alt_start, m.alt_mid,
                     m.alt_end, m.az_mid, m.sun_start, m.sun_end, m.moon_illumination,
                     m.moon_separation, m.whole ? "whole" : "partial ", seen.c_str());
    }
}

} // namespace plan
