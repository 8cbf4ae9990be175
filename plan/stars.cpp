/*
 * Reads stars from a file into Targets, choosing between two formats by the first line. read_stars
 * looks at that line, rewinds, and hands the stream to read_catalogue or read_ephemeris_file. Both
 * fill a local Target, have check_elements test its period and M0, and append it to stars only
 * when all checks have passed; otherwise a message goes to problems. Nothing already in the two
 * vectors is removed, so several files can be gathered into the same pair.
 */
#include "plan/stars.h"
#include "plan/text.h"
#include "sky/angles.h"
#include <erfa.h>
#include <erfam.h>
#include <fstream>
#include <sstream>

namespace plan {

namespace {

constexpr double MAX_DURATION_H = 240; // hours: a D longer than ten days is a typing error

// A free-form number of an ephemeris file: a decimal number, its exponent letter e or d.
bool ephemeris_number(std::string t, double &v) {
    // Fortran writes 1.5D-3 where parse_number is given 1.5e-3. The text is a copy, so the caller
    // can still quote the field as it stood in the file.
    for (char &c : t)
        if (c == 'd' || c == 'D')
            c = 'e';
    return sky::parse_number(t, v);
}

// The mean place of the equinox of a date (TT) turned into the ICRS.
void mean_of_date_to_icrs(double ra, double dec, double tt, double &ra_icrs, double &dec_icrs) {
    // The matrix of eraPmat06 leads from the ICRS to the mean place of date, frame bias included,
    // so its transpose is applied to go back. eraC2s gives a right ascension from -pi to pi, which
    // eraAnp brings into 0 to 2 pi.
    double rbp[3][3], v[3], w[3];
    eraPmat06(tt, 0, rbp);
    eraS2c(ra, dec, v);
    eraTrxp(rbp, v, w);
    eraC2s(w, &ra_icrs, &dec_icrs);
    ra_icrs = eraAnp(ra_icrs);
}

bool check_elements(const Target &t, std::string &why) {
    // Put as a negated comparison so that a NaN fails as well; the test of M0 below works the same
    // way.
    if (!(t.period > 0)) {
        why = "the period P must be a positive number of days";
        return false;
    }
    // Catches shortened dates: 57000.5 is refused, 2457000.5 passes.
    if (!(t.m0 > 2400000 && t.m0 < 2600000)) {
        why = "M0 must be a full Julian Date (2400000 to 2600000)";
        return false;
    }
    return true;
}

// An ephemeris file: the name record, then eleven numbers (RA h m s, Dec d m s, three
// catalogue values, P, M0) over as many lines as they take; the rest is ignored.
void read_ephemeris_file(std::istream &in, const std::string &path, double equinox_jd,
                         std::vector<Target> &stars, std::vector<std::string> &problems) {
    Target t;
    std::string line;
    std::getline(in, line);
    t.name = printable(trim(line));
    t.source = path;
    double v[11];
    int got = 0, number = 1;
    // got runs on from line to line, so the numbers may be broken over lines in any way. The inner
    // loop stops at the eleventh, which keeps v within bounds and leaves the rest of that line
    // unread, even if it is not numeric.
    while (got < 11 && std::getline(in, line)) {
        ++number;
        for (const std::string &f : split(line, " \t,\r")) {
            if (!ephemeris_number(f, v[got])) {
                problems.push_back(path + ":" + std::to_string(number) + ": '" + printable(f) +
                                   "' is not a number");
                return;
            }
            if (++got == 11)
                break;
        }
    }
    if (got < 11) {
        problems.push_back(path + ": the file ends before its eleven numbers (RA h m s, "
                                  "Dec d m s, three values, P, M0)");
        return;
    }
    if (t.name.empty())
        t.name = path;
    // each part carries its own sign, as eclipta reads them
    double ra = ((((v[2] / 60) + v[1]) / 60 + v[0]) * 15) * ERFA_DD2R;
    // With a sign on each part, -12 -30 0 is -12.5 degrees, whereas -12 30 0 comes out as -11.5.
    double dec = (((v[5] / 60) + v[4]) / 60 + v[3]) * ERFA_DD2R;
    if (dec < -ERFA_DPI / 2 || dec > ERFA_DPI / 2) {
        problems.push_back(path + ": the declination lies beyond a pole");
        return;
    }
    // The right ascension is first wrapped into one turn, so a negative one is accepted. The three
    // catalogue values, v[6] to v[8], had to be numbers but are not used.
    mean_of_date_to_icrs(eraAnp(ra), dec, equinox_jd, t.ra, t.dec);
    t.period = v[9];
    t.m0 = v[10];
    std::string why;
    if (!check_elements(t, why)) {
        problems.push_back(path + ": " + why);
        return;
    }
    stars.push_back(t);
}

// The order must match COLUMN_NAMES, since read_catalogue uses one index for both; COLUMNS stays
// last because it is the count.
enum Column { NAME, RA, DEC, M0, P, DURATION, SECONDARY, DEPTH, MAG, SCALE, COLUMNS };
const char *const COLUMN_NAMES[COLUMNS] = {"name",     "ra",        "dec",   "m0",  "p",
                                           "duration", "secondary", "depth", "mag", "scale"};

// An empty field succeeds and leaves v alone, so the default set in Target stands: NaN for
// duration, depth and mag, 0.5 for secondary.
bool optional_number(const std::string &f, double &v) {
    return f.empty() || sky::parse_number(f, v);
}

// One row of a catalogue table into a star; false with the reason.
bool read_row(const std::vector<std::string> &f, const int (&at)[COLUMNS], Target &t,
              std::string &why) {
    // A column missing from the header (-1) and a row too short to reach it both read as an empty
    // field. Optional values then keep their defaults.
    auto field = [&](Column c) -> std::string {
        return at[c] >= 0 && std::size_t(at[c]) < f.size() ? f[at[c]] : std::string();
    };
    t.name = printable(field(NAME));
    if (t.name.empty()) {
        why = "the name is empty";
        return false;
    }
    if (!sky::parse_right_ascension(field(RA), t.ra)) {
        why = "ra '" + printable(field(RA)) + "' is neither h:m:s nor degrees from 0 to 360";
        return false;
    }
    if (!sky::parse_declination(field(DEC), t.dec)) {
        why = "dec '" + printable(field(DEC)) + "' is neither d:m:s nor degrees from -90 to 90";
        return false;
    }
    if (!sky::parse_number(field(M0), t.m0) || !sky::parse_number(field(P), t.period)) {
        why = "m0 and p must be numbers";
        return false;
    }
    if (!check_elements(t, why))
        return false;
    // NaN is let through as "not given"; otherwise 0 is refused and 240 is still allowed.
    if (!optional_number(field(DURATION), t.duration) ||
        !(std::isnan(t.duration) || (t.duration > 0 && t.duration <= MAX_DURATION_H))) {
        why =
            "duration '" + printable(field(DURATION)) + "' is not a number of hours from 0 to 240";
        return false;
    }
    if (!optional_number(field(SECONDARY), t.secondary) || !(t.secondary > 0 && t.secondary < 1)) {
        why = "secondary '" + printable(field(SECONDARY)) + "' is not a phase between 0 and 1";
        return false;
    }
    if (!optional_number(field(DEPTH), t.depth) || !optional_number(field(MAG), t.mag)) {
        why = "depth and mag must be numbers";
        return false;
    }
    // has_scale lets a caller tell a stated hjd from the default one.
    if (!field(SCALE).empty()) {
        if (!parse_scale(field(SCALE), t.scale)) {
            why = "scale '" + printable(field(SCALE)) + "' is not hjd, bjd or jd";
            return false;
        }
        t.has_scale = true;
    }
    return true;
}

// Maps the header's names to positions in at, then reads row by row, so columns may come in any
// order. A bad row costs only itself. Rows are taken a line at a time, so a quoted field cannot
// run over a line end.
void read_catalogue(std::istream &in, const std::string &path, std::vector<Target> &stars,
                    std::vector<std::string> &problems) {
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    split_csv(line, names);
    int at[COLUMNS];
    for (int &a : at)
        a = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string n = lower(names[i]);
        bool known = false;
        for (int c = 0; c < COLUMNS; ++c)
            if (n == COLUMN_NAMES[c]) {
                // If a column name is repeated, the last one is used.
                at[c] = int(i);
                known = true;
            }
        if (!known)
            problems.push_back(path + ":1: column '" + printable(names[i]) +
                               "' is not known and left out");
    }
    // Only these two need testing: name, ra and dec were found by is_catalogue before this reader
    // was chosen.
    if (at[M0] < 0 || at[P] < 0) {
        problems.push_back(path + ":1: a catalogue needs the columns name, ra, dec, m0 and p");
        return;
    }
    int number = 1;
    std::vector<std::string> f;
    while (std::getline(in, line)) {
        ++number;
        // Skipped lines have already been counted, so messages give the true line number.
        if (trim(line).empty() || trim(line)[0] == '#')
            continue;
        std::string where = path + ":" + std::to_string(number);
        Target t;
        std::string why;
        if (!split_csv(line, f))
            problems.push_back(where + ": a quote is not closed");
        else if (!read_row(f, at, t, why))
            problems.push_back(where + ": " + why);
        else {
            t.source = where;
            stars.push_back(t);
        }
    }
}

bool is_catalogue(const std::string &first_line) {
    std::vector<std::string> f;
    if (!split_csv(first_line, f))
        return false;
    bool name = false, ra = false, dec = false;
    for (const std::string &x : f) {
        std::string n = lower(x);
        name |= n == "name";
        ra |= n == "ra";
        dec |= n == "dec";
    }
    return name && ra && dec;
}

} // namespace

const char *scale_name(Scale s) {
    switch (s) {
    case Scale::hjd:
        return "HJD (UTC)";
    case Scale::bjd:
        return "BJD (TDB)";
    case Scale::jd:
        return "JD (UTC)";
    }
    return "";
}

// s is left unchanged when the text is not recognised.
bool parse_scale(const std::string &text, Scale &s) {
    std::string t = lower(trim(text));
    if (t == "hjd")
        s = Scale::hjd;
    else if (t == "bjd")
        s = Scale::bjd;
    else if (t == "jd")
        s = Scale::jd;
    else
        return false;
    return true;
}

void read_stars(const std::string &path, double equinox_jd, std::vector<Target> &stars,
                std::vector<std::string> &problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(printable(path) + ": cannot be read");
        return;
    }
    std::string first;
    std::getline(in, first);
    // Reading the first line of an empty file sets the fail bit, and seekg does nothing on a
    // failed stream, so the state is cleared before rewinding.
    in.clear();
    in.seekg(0);
    if (is_catalogue(first))
        read_catalogue(in, printable(path), stars, problems);
    else
        read_ephemeris_file(in, printable(path), equinox_jd, stars, problems);
}

} // namespace plan
