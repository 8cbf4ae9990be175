// Dates and times as the plan shows them: UTC, local time, ISO 8601, and the date typed.
#pragma once
#include <string>

namespace plan {

// "YYYY-MM-DD" of a real date from 1960 to 2099; false otherwise.
bool parse_date(const std::string &text, int &year, int &month, int &day);

// The date of the evening of the night the site is in now (its mean solar time less half
// a day, so that after midnight it is still last night).
void tonight(double lon_deg, int &year, int &month, int &day);

// A UTC JD to the minute: "2027-01-10 20:57"; the date alone: "2027-01-10"; the time alone,
// "20:57".
std::string utc_minute(double jd);
std::string utc_date(double jd);
std::string utc_clock(double jd);
// ISO 8601 to the second with Z: "2027-01-10T20:57:12Z".
std::string iso_utc(double jd);
// "20270110T205712Z", the form of an iCalendar date-time in UTC.
std::string ical_utc(double jd);

// The zone of the local times: the TZ environment variable or /etc/localtime, unless
// set_time_zone names one. False, with the reason, for a name the system does not know.
bool set_time_zone(const std::string &zone, std::string &why);
// Local time to the minute with the zone's abbreviation: "2027-01-10 21:57 CET".
std::string local_minute(double jd);
// The local time alone with the zone: "21:57 CET".
std::string local_clock(double jd);

} // namespace plan
