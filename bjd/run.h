// One run of eclipta-bjd: the times it converts, the lines it writes to standard output,
// the messages on standard error and the exit status.
#pragma once
#include "sky/conversion.h"
#include "sky/converter.h"
#include "sky/setup.h"
#include <cstdio>
#include <string>
#include <string_view>

namespace bjd {

// the program speaks in the library's dates, scales and setups
using namespace sky;

struct RunOptions {
    Scale from = Scale::utc;
    bool show_hjd = false;    // the precise HJD_UTC and BJD_TDB - HJD_UTC, seconds
    bool show_legacy = false; // eclipta's HJD and BJD_TDB - that HJD, seconds
    int decimals = 8;
    int column = 1;  // the column of the time in lines read
    int layout = -1; // an observation-file layout of eclipta, or -1 for plain lines
    bool strict = false;
};

class Run {
  public:
    Run(const Setup &setup, const RunOptions &options);

    // A time given as an argument: "<time> <BJD_TDB>..." on standard output.
    void time_argument(std::string_view text);
    // Lines of a file (or standard input, name "-"), each with its new columns.
    void file(std::string_view name);
    // The comment line that names the columns.
    void header();

    bool stopped() const { return stopped_; } // --strict met a bad line
    int exit_status() const { return failed_ ? 1 : 0; }

    // The columns appended for one time: " <BJD_TDB>[ <HJD_UTC> <s>][ <HJD> <s>]". False,
    // with the reason, for a time that cannot be converted.
    bool columns(std::string_view text, std::string &out, std::string &reason);
    // A bad input at `where` ("name:line"): the message, exit status 1, and the stop under
    // --strict.
    void bad(const std::string &where, const std::string &reason);
    // A line of output, as it is.
    void write(std::string_view line);

  private:
    void stream_lines(std::FILE *fp, const std::string &name);
    // one line of plain lines, without its line end (written back as it was, LF if none)
    void line(const std::string &name, long number, std::string_view text, std::string_view end);
    void stream_layout(std::FILE *fp, const std::string &name);
    void warn_once(bool &said, const std::string &text);

    Setup setup_;
    RunOptions options_;
    Converter converter_; // one for the run: times in order share its nodes
    bool failed_ = false;
    bool stopped_ = false;
    bool warned_leap_ = false;
    bool warned_ephemeris_ = false;
    std::string where_;               // the input being read, for the warnings
    std::string cols_, reason_, out_; // kept from line to line, so that no line allocates
};

// Why a time cannot be read: not a number at all, or a number that is no usable Julian
// Date (negative, not a number, beyond the year 9999).
std::string why_not_a_date(std::string_view text);

// "eclipta-bjd: <text>" on standard error, standard output flushed first so that the
// message stands after the lines written before it.
void message(const std::string &text);

} // namespace bjd
