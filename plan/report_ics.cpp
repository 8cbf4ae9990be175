/*
 * Writes the plan as one iCalendar text with an event for each minimum. Each content line goes
 * through ics_fold, which also ends it, while names and descriptions pass through ics_escape
 * first. Both helpers step through the text by utf8_length, so that a multi-byte character is
 * neither escaped nor folded in the middle.
 */
#include "eclipta_version.h"
#include "plan/clock.h"
#include "plan/report.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace plan {

namespace {

constexpr std::size_t LINE_OCTETS = 75;

// The length of the UTF-8 character starting at s[i], or 0 when none starts there.
std::size_t utf8_length(const std::string &s, std::size_t i) {
    unsigned char c = s[i];
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte such as 0xA9 matches no case and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
            return 0;
    return n;
}

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The UID of a minimum: the same star, type and epoch give the same event, so that a
// calendar that reads the file again updates it rather than adding it twice.
std::string uid(const std::string &name, const Minimum &m) {
    // RZ Cas, primary, epoch 1234 gives "rz-cas-p-1234.0@eclipta-plan". Changing this form would
    // make calendars take known events for new ones.
    std::string s;
    for (char c : name)
        s += std::isalnum((unsigned char)c) ? char(std::tolower((unsigned char)c)) : '-';
    return s + "-" + (m.secondary ? "s" : "p") + "-" + fixed(m.epoch, 1) + "@eclipta-plan";
}

} // namespace

std::string ics_escape(const std::string &s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = utf8_length(s, i);
        char c = s[i];
        // Only the one bad byte is replaced, so valid text right after it is kept.
        if (n == 0) {
            out += '?';
            n = 1;
        } else if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if ((unsigned char)c < 0x20 || c == 0x7f) {
            out += '?';
        } else {
            out.append(s, i, n);
        }
        i += n;
    }
    return out;
}

std::string ics_fold(const std::string &line) {
    std::string out;
    std::size_t used = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t n = std::max<std::size_t>(1, utf8_length(line, i));
        // The space that opens a continuation counts towards the limit, hence used = 1. A line of
        // 160 ASCII characters is cut into 75, 74 and 11. A byte that starts no valid character
        // counts as one, so the loop always advances.
        if (used + n > LINE_OCTETS) {
            out += "\r\n ";
            used = 1;
        }
        out.append(line, i, n);
        used += n;
        i += n;
    }
    return out + "\r\n";
}

std::string ics_text(const Report &r) {
    std::time_t now = std::time(nullptr);
    // The stamp is taken once, in UTC as its Z says, and shared by the events of this text.
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);

    std::string out;
    auto line = [&](const std::string &l) { out += ics_fold(l); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line("PRODID:-//eclipta//eclipta-plan " ECLIPTA_VERSION "//EN");
    line("CALSCALE:GREGORIAN");
    for (const Minimum &m : r.plan.minima) {
        const Target &t = r.stars[m.star];
        std::string kind = m.secondary ? "secondary" : "primary";
        std::string what = t.name + " " + kind + " minimum" + (m.whole ? "" : " (partial)");
        // The line ends in this text are real ones; ics_escape turns each into a backslash and an
        // n, which keeps the description one content line.
        std::string about =
            "Mid-minimum " + iso_utc(m.mid) + ", epoch " + fixed(m.epoch, 1) + ", D " +
            fixed(m.duration, 2) + " h" + (m.assumed ? " (assumed)" : "") + ".\nAltitude " +
            fixed(m.alt_start, 1) + "/" + fixed(m.alt_mid, 1) + "/" + fixed(m.alt_end, 1) +
            " deg, azimuth " + fixed(m.az_mid, 0) + " deg at mid.\nSun " + fixed(m.sun_start, 1) +
            "/" + fixed(m.sun_end, 1) + " deg. Moon " + fixed(100 * m.moon_illumination, 0) +
            " % lit, " + fixed(m.moon_separation, 0) + " deg away.";
        if (!std::isnan(t.mag))
            about += "\nMagnitude " + fixed(t.mag, 2) +
                     (std::isnan(t.depth) ? "" : ", depth " + fixed(t.depth, 2)) + ".";
        line("BEGIN:VEVENT");
        line("UID:" + ics_escape(uid(t.name, m)));
        line(std::string("DTSTAMP:") + stamp);
        line("DTSTART:" + ical_utc(m.start));
        line("DTEND:" + ical_utc(m.end));
        line("SUMMARY:" + ics_escape(what));
        line("DESCRIPTION:" + ics_escape(about));
        line("TRANSP:TRANSPARENT");
        line("END:VEVENT");
    }
    line("END:VCALENDAR");
    return out;
}

} // namespace plan
