/*
 * Turns the text given for a site into a Site, either straight from coordinates or by looking a
 * name up in the sites file. find_site picks the way by the first character, and both ways end in
 * site_from_parts, which checks the ranges and folds the longitude. A failure returns false with
 * the reason in why; the Site may by then be partly filled, so it is to be used only after true.
 */
#include "plan/site.h"
#include "plan/text.h"
#include "sky/angles.h"
#include <cstdlib>
#include <fstream>
#include <vector>

namespace plan {

namespace {

constexpr double LOWEST_SITE = -500;   // metres: the shore of the Dead Sea is -430 m
constexpr double HIGHEST_SITE = 10000; // metres

// Looks like coordinates rather than a name: starts as a number does.
bool numeric_start(const std::string &s) {
    // A name in the sites file must not begin with a digit, sign or point, since find_site would
    // take it for coordinates.
    return !s.empty() &&
           (std::isdigit((unsigned char)s[0]) || s[0] == '+' || s[0] == '-' || s[0] == '.');
}

} // namespace

std::string sites_file_path() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/eclipta/sites";
    const char *home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config/eclipta/sites";
    return {};
}

bool site_from_parts(const std::string &lat, const std::string &lon, const std::string &height,
                     Site &site, std::string &why) {
    if (!sky::parse_degrees(lat, 90, site.lat)) {
        why = "latitude '" + printable(lat) + "' is not a number of degrees from -90 to 90";
        return false;
    }
    if (!sky::parse_degrees(lon, 360, site.lon)) {
        why = "longitude '" + printable(lon) + "' is not a number of degrees from -360 to 360";
        return false;
    }
    // Values from -360 to 360 need at most one turn: 270 becomes -90, -180 becomes 180, and 180
    // stays.
    if (site.lon > 180)
        site.lon -= 360;
    else if (site.lon <= -180)
        site.lon += 360;
    // An empty height means 0 m, whatever the Site held before.
    site.height = 0;
    if (!height.empty() && (!sky::parse_number(height, site.height) || site.height < LOWEST_SITE ||
                            site.height > HIGHEST_SITE)) {
        why = "height '" + printable(height) + "' is not a number of metres from -500 to 10000";
        return false;
    }
    return true;
}

bool find_site(const std::string &text, const std::string &sites_path, Site &site,
               std::string &why) {
    site.name = printable(text);
    if (numeric_start(text)) {
        std::vector<std::string> parts = split(text, ",");
        if (parts.size() < 2 || parts.size() > 3) {
            why = "site '" + printable(text) + "': latitude,longitude[,height] is wanted";
            return false;
        }
        return site_from_parts(parts[0], parts[1], parts.size() == 3 ? parts[2] : "", site, why);
    }
    if (sites_path.empty()) {
        why = "site '" + printable(text) +
              "': no sites file (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    std::ifstream in(sites_path);
    if (!in) {
        why = "site '" + printable(text) + "': cannot read the sites file " + printable(sites_path);
        return false;
    }
    std::string line;
    int number = 0;
    // The first line with the name decides: if it is malformed the search ends with an error, and
    // later lines of that name are not tried. Comment lines are counted too, so the number in a
    // message is the line's place in the file.
    while (std::getline(in, line)) {
        ++number;
        // '#' starts a comment; blanks, tabs or commas separate the fields
        std::vector<std::string> f = split(strip_comment(line), " \t,\r");
        // A blank or comment line gives no fields, so emptiness is tested before f[0] is touched.
        if (f.empty() || lower(f[0]) != lower(text))
            continue;
        if (f.size() < 3 || f.size() > 4) {
            why = printable(sites_path) + ":" + std::to_string(number) +
                  ": name latitude longitude [height] is wanted";
            return false;
        }
        if (!site_from_parts(f[1], f[2], f.size() == 4 ? f[3] : "", site, why)) {
            why = printable(sites_path) + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        return true;
    }
    why = "site '" + printable(text) + "' is not in " + printable(sites_path);
    return false;
}

} // namespace plan
