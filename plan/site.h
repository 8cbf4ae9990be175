// The observer's site: latitude, longitude and height, typed or named in the sites file.
#pragma once
#include <string>

namespace plan {

struct Site {
    std::string name;  // as the user gave it, for the header
    double lat = 0;    // geodetic latitude, degrees
    double lon = 0;    // longitude, degrees, east positive, in (-180, 180]
    double height = 0; // metres above the ellipsoid
};

// $XDG_CONFIG_HOME/eclipta/sites, or ~/.config/eclipta/sites when XDG_CONFIG_HOME is unset
// or empty; empty when neither is known.
std::string sites_file_path();

// "lat,lon[,height]" (degrees as numbers or d:m:s) or the name of a line of the sites file
// (names compared case-blind). False with the reason.
bool find_site(const std::string &text, const std::string &sites_path, Site &site,
               std::string &why);

// The site from its parts, each a number or d:m:s. False with the reason.
bool site_from_parts(const std::string &lat, const std::string &lon, const std::string &height,
                     Site &site, std::string &why);

} // namespace plan
