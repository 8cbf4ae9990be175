#include "plan/clock.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <erfa.h>
#include <sys/stat.h>

namespace plan {

namespace {

constexpr double UNIX_EPOCH_JD = 2440587.5;

// Seconds of the Unix clock, rounded to the minute (a leap second is no minute of its own).
std::time_t unix_minute(double jd) {
    return std::time_t(std::llround((jd - UNIX_EPOCH_JD) * 1440) * 60);
}

std::string format(double jd, const char *pattern, bool local) {
    std::time_t t = unix_minute(jd);
    std::tm tm{};
    if (local)
        localtime_r(&t, &tm);
    else
        gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, pattern, &tm);
    return buf;
}

} // namespace

bool parse_date(const std::string &text, int &year, int &month, int &day) {
    char extra;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &extra) != 3)
        return false;
    if (text.size() != 10 || year < 1960 || year > 2099)
        return false;
    double d1, d2;
    if (eraCal2jd(year, month, day, &d1, &d2) != 0)
        return false;
    // eraCal2jd takes a day 31 in any month: the date must come back as it was
    int y, m, d;
    double f;
    eraJd2cal(d1, d2, &y, &m, &d, &f);
    return y == year && m == month && d == day;
}

void tonight(double lon_deg, int &year, int &month, int &day) {
    double now = UNIX_EPOCH_JD + double(std::time(nullptr)) / 86400;
    double f;
    eraJd2cal(now + lon_deg / 360 - 0.5, 0, &year, &month, &day, &f);
}

std::string utc_minute(double jd) {
    return format(jd, "%Y-%m-%d %H:%M", false);
}
std::string utc_date(double jd) {
    return format(jd, "%Y-%m-%d", false);
}
std::string utc_clock(double jd) {
    return format(jd, "%H:%M", false);
}

std::string iso_utc(double jd) {
    int y, m, d, f[4];
    (void)eraD2dtf("UTC", 0, jd, 0, &y, &m, &d, f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, m, d, f[0], f[1], f[2]);
    return buf;
}

std::string ical_utc(double jd) {
    int y, m, d, f[4];
    (void)eraD2dtf("UTC", 0, jd, 0, &y, &m, &d, f);
    // iCalendar has no second 60: a time in a leap second is given as the one before
    if (f[2] == 60)
        f[2] = 59;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", y, m, d, f[0], f[1], f[2]);
    return buf;
}

bool set_time_zone(const std::string &zone, std::string &why) {
    if (zone.empty()) {
        why = "--tz: the name of a time zone is wanted";
        return false;
    }
    for (char c : zone)
        if ((unsigned char)c < 0x20 || c == 0x7f) {
            why = "--tz: a time zone name holds no control character";
            return false;
        }
    // a zone of the system's database (Europe/Warsaw, UTC) must be there: the C library
    // would take an unknown name for UTC without a word; a POSIX rule (CET-1CEST,M3.5.0,
    // M10.5.0/3) names its offset itself
    bool rule = zone.find_first_of("0123456789") != std::string::npos &&
                zone.find('/') == std::string::npos;
    if (!rule) {
        if (zone.find("..") != std::string::npos || zone[0] == '/') {
            why = "--tz: '" + zone + "' is not a time zone name";
            return false;
        }
        const char *dir = std::getenv("TZDIR");
        std::string path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + zone;
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            why = "--tz: the time zone '" + zone + "' is not known to this system";
            return false;
        }
    }
    setenv("TZ", zone.c_str(), 1);
    tzset();
    return true;
}

std::string local_clock(double jd) {
    return format(jd, "%H:%M %Z", true);
}

std::string local_minute(double jd) {
    return format(jd, "%Y-%m-%d %H:%M %Z", true);
}

} // namespace plan
