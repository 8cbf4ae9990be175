// The plan written out: the table for the reader, CSV for scripts, iCalendar for calendars.
#pragma once
#include "gnuplot/gnuplot.h"
#include "plan/nights.h"
#include "plan/planner.h"
#include <cstdio>
#include <string>
#include <vector>

namespace plan {

struct Report {
    const Observer &obs;
    const Nights &nights;
    const std::vector<Target> &stars;
    const Constraints &constraints;
    const Plan &plan;
    std::string zone; // the local time's zone as named (--tz or TZ), empty for the system's
};

// The header lines (each starting with "# "): the site, the nights, the constraints, how
// altitudes and times are reckoned, and why nothing or little can be listed.
std::vector<std::string> header_lines(const Report &r);

// The table, header first, one line per minimum.
void write_table(std::FILE *out, const Report &r);
// CSV: star,type,epoch,mid_jd,start_jd,end_jd,mid_utc,alt_start,alt_mid,alt_end,az_mid,
// sun_start,sun_end,moon_illum,moon_sep,coverage.
std::string csv_text(const Report &r);
// iCalendar (RFC 5545): one event per minimum, from its start to its end.
std::string ics_text(const Report &r);

// The altitude curves of the nights with minima (at most seven), the eclipses shaded in
// each star's colour, daylight and twilight in greys, the altitude limit dashed: the table
// (.dat) and the gnuplot script (.gp) written beside the picture, never over an input, and
// the picture drawn by program (empty: not drawn). note tells when nights were left out.
gnuplot::Outcome draw_plot(const Report &r, const std::string &picture,
                           const std::vector<std::string> &inputs, const std::string &program,
                           std::string &note);

// A field of CSV: quoted when it holds a comma, a quote or a line end.
std::string csv_field(const std::string &s);
// A TEXT value of iCalendar: backslash, semicolon, comma and line ends escaped, bytes that
// are not UTF-8 as '?'.
std::string ics_escape(const std::string &s);
// A content line folded at 75 octets (never inside a UTF-8 character), CRLF after each part.
std::string ics_fold(const std::string &line);

} // namespace plan
