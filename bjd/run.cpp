/*
 * Converts a time given as text into the columns appended to it, and keeps the state that decides
 * when the run stops and how it exits. A time argument goes straight to columns, while a file is
 * opened and handed to the reader for plain lines or for a layout. A failed conversion comes back
 * as a reason, which bad prints and records in the flags behind stopped and exit_status. The
 * input's name must be in where_ before columns is called, because its warnings quote it.
 */
#include "bjd/run.h"
#include "sky/julian_date.h"
#include "sky/time_scales.h"
#include <charconv>
#include <cmath>
#include <cstring>
#include <erfa.h>
#include <erfaextra.h>

namespace bjd {

namespace {

std::string seconds_text(double s) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6f", s);
    return buf;
}

} // namespace

// Sorts a refused text by what from_chars makes of it: "abc" is no date at all, "-5" is negative,
// and "1e999" or a number too large for a date is outside the range.
std::string why_not_a_date(std::string_view text) {
    const std::string quoted = "'" + std::string(text) + "'";
    double v;
    std::string_view s = text.substr(!text.empty() && text.front() == '+' ? 1 : 0);
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range ||
        (r.ec == std::errc() && r.ptr == s.data() + s.size())) {
        // v is looked at only after a successful parse; on overflow from_chars leaves it unset.
        if (r.ec == std::errc() && std::isnan(v))
            return "not a usable Julian Date: " + quoted + " is not a number";
        if (r.ec == std::errc() && v < 0)
            return "not a usable Julian Date: " + quoted + " is negative";
        return "outside JD 0 to the year 9999: " + std::string(text);
    }
    return "not a Julian Date: " + quoted;
}

void message(const std::string &text) {
    std::fflush(stdout);
    std::fprintf(stderr, "eclipta-bjd: %s\n", text.c_str());
}

Run::Run(const Setup &setup, const RunOptions &options)
    : setup_(setup), options_(options), converter_(setup) {}

// The caller passes the flag of its own kind of warning, so the leap-second and ephemeris warnings
// each appear once in a run, for the first time affected.
void Run::warn_once(bool &said, const std::string &text) {
    if (said)
        return;
    said = true;
    message("warning: " + where_ + ": " + text + " (said once)");
}

// On failure only reason is set and out keeps its old content, so callers must test the result
// before using out.
bool Run::columns(std::string_view text, std::string &out, std::string &reason) {
    JulianDate input;
    if (!parse_julian_date(text, input)) {
        reason = why_not_a_date(text);
        return false;
    }
    Times t;
    Outcome got =
        converter_.convert(options_.from, input, {options_.show_hjd, options_.show_legacy}, t);
    if (got == Outcome::out_of_range) {
        reason = "outside JD 0 to the year 9999: " + std::string(text);
        return false;
    }
    if (got == Outcome::before_utc) {
        reason = options_.from == Scale::tt
                     ? std::string(text) + " is before 1960, when there was no UTC: no HJD_UTC"
                                           " or eclipta HJD can be given (leave out --hjd and"
                                           " --legacy)"
                     : std::string(text) + " is before 1960, when there was no UTC; a time"
                                           " before 1960 is taken only in TT (--from=tt)";
        return false;
    }
    if (t.after_leap_table)
        warn_once(warned_leap_,
                  "UTC after " + std::to_string(leap_table_last_year()) + " is not known to ERFA " +
                      eraVersion() +
                      " (the end of its leap-second table): converted with the last known"
                      " TAI-UTC of 37 s");
    if (t.outside_ephemeris)
        warn_once(warned_ephemeris_, "a time outside 1900-2100, the span of ERFA's Earth"
                                     " ephemeris (eraEpv00): its error grows outside it");
    // clear keeps the string's storage in practice, so a caller that passes the same string again
    // avoids a new allocation.
    out.clear();
    out += ' ';
    out += format_julian_date(t.bjd_tdb, options_.decimals);
    if (options_.show_hjd) {
        out += ' ';
        out += format_julian_date(t.hjd_utc, options_.decimals);
        out += ' ';
        // Taken from the dates themselves, not from their printed text, so --decimals does not
        // coarsen the seconds.
        out += seconds_text(seconds_between(t.bjd_tdb, t.hjd_utc));
    }
    if (options_.show_legacy) {
        out += ' ';
        out += format_julian_date(t.hjd_legacy, options_.decimals);
        out += ' ';
        out += seconds_text(seconds_between(t.bjd_tdb, t.hjd_legacy));
    }
    return true;
}

void Run::bad(const std::string &where, const std::string &reason) {
    message(where + ": " + reason);
    // Stays set for the rest of the run: later good times do not bring the exit status back to 0.
    failed_ = true;
    if (options_.strict)
        stopped_ = true;
}

void Run::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
}

void Run::header() {
    std::string h = "# BJD_TDB";
    if (options_.show_hjd)
        h += " HJD_UTC BJD_TDB-HJD_UTC[s]";
    if (options_.show_legacy)
        h += " HJD_eclipta BJD_TDB-HJD_eclipta[s]";
    h += " appended; site: ";
    h += setup_.site.given ? "given" : "the Earth's centre";
    h += '\n';
    write(h);
}

void Run::time_argument(std::string_view text) {
    where_ = "argument " + std::string(text);
    std::string cols, reason;
    if (!columns(text, cols, reason)) {
        bad(where_, reason);
        return;
    }
    // The time is repeated as typed, not reformatted; the columns bring their own leading blank.
    std::string line(text);
    line += cols;
    line += '\n';
    write(line);
}

void Run::file(std::string_view name) {
    std::string shown = name == "-" ? "standard input" : std::string(name);
    std::FILE *fp = name == "-" ? stdin : std::fopen(std::string(name).c_str(), "rb");
    if (!fp) {
        bad(shown, std::string("cannot open: ") + std::strerror(errno));
        return;
    }
    if (options_.layout >= 0) {
        stream_layout(fp, shown); // the record layer takes the stream and closes it
        return;
    }
    stream_lines(fp, shown);
    // Standard input was not opened here, so it is left open.
    if (fp != stdin)
        std::fclose(fp);
}

} // namespace bjd
