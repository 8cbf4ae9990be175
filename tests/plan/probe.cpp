// The planner's quantities for given inputs, one request a line on standard input, for the
// checks against astropy (astropy_checks.py):
//   alt LAT LON H RA DEC UTC REFRACTION    -> altitude azimuth (degrees)
//   sun LAT LON H Y M D N LIMIT            -> one line a night: dark dusk dawn (UTC JD)
//   moon LAT LON H RA DEC UTC              -> illumination separation (degrees)
//   utc LAT LON H {SCALE RA DEC T}...      -> the UTCs at the site the plan gives the times T
//                                             (JD), converted together as a plan's are
// Angles in degrees, heights in metres.
#include "plan/nights.h"
#include "plan/observer.h"
#include "plan/site_times.h"
#include <cmath>
#include <cstdio>
#include <erfam.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

plan::Site site_of(double lat, double lon, double h) {
    plan::Site s;
    s.lat = lat;
    s.lon = lon;
    s.height = h;
    return s;
}

} // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        if (what == "alt" || what == "moon") {
            double lat, lon, h, ra, dec, t;
            int refraction = 0;
            in >> lat >> lon >> h >> ra >> dec >> t;
            if (what == "alt")
                in >> refraction;
            plan::Observer obs(site_of(lat, lon, h), refraction != 0);
            // the night's parameters at the mean midnight nearest the time, as the plan has them
            double midnight = std::round(t + lon / 360 - 0.5) + 0.5 - lon / 360;
            plan::Observer::Night n = obs.night_at(midnight);
            if (what == "alt") {
                double alt, az;
                obs.star(n, obs.place(n, ra * ERFA_DD2R, dec * ERFA_DD2R), t, alt, az);
                std::printf("%.6f %.6f\n", alt, az);
            } else {
                double illum, sep;
                obs.moon(n, t, ra * ERFA_DD2R, dec * ERFA_DD2R, illum, sep);
                std::printf("%.6f %.6f\n", illum, sep);
            }
        } else if (what == "sun") {
            double lat, lon, h, limit;
            int y, m, d, count;
            in >> lat >> lon >> h >> y >> m >> d >> count >> limit;
            plan::Observer obs(site_of(lat, lon, h), false);
            plan::Nights nights = plan::find_nights(obs, y, m, d, count, limit);
            for (const plan::NightSpan &n : nights.nights)
                std::printf("%d %.9f %.9f %.9f %.9f\n", n.dark ? 1 : 0, n.dusk, n.dawn, n.noon,
                            n.next_noon);
        } else if (what == "utc") {
            double lat, lon, h;
            in >> lat >> lon >> h;
            std::vector<plan::SiteTime> times;
            std::string scale_text;
            plan::SiteTime x;
            while (in >> scale_text >> x.ra >> x.dec >> x.t) {
                plan::parse_scale(scale_text, x.scale);
                x.ra *= ERFA_DD2R;
                x.dec *= ERFA_DD2R;
                times.push_back(x);
            }
            plan::convert_to_site(site_of(lat, lon, h), times);
            for (std::size_t i = 0; i < times.size(); ++i) {
                if (times[i].ok)
                    std::printf("%s%.12f", i ? " " : "", times[i].utc);
                else
                    std::printf("%snone", i ? " " : "");
            }
            std::printf("\n");
        } else {
            std::printf("?\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
