/*
 * Turns a plan into CSV text held in memory: a heading line, then one row per minimum in the
 * plan's order, each ended by a bare newline.
 */
#include "plan/clock.h"
#include "plan/report.h"
#include <cstdio>

namespace plan {

namespace {

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

} // namespace

// Quotes inside a quoted field are doubled, so 5" tube becomes "5"" tube". A field without special
// characters comes back as it is, an empty one too.
std::string csv_field(const std::string &s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

std::string csv_text(const Report &r) {
    std::string out = "star,type,epoch,mid_jd,start_jd,end_jd,mid_utc,alt_start,alt_mid,alt_end,"
                      "az_mid,sun_start,sun_end,moon_illum,moon_sep,coverage\n";
    for (const Minimum &m : r.plan.minima) {
        // The star's name is free text, so it goes through csv_field. Six decimals of a day
        // resolve 0.0864 s.
        out += csv_field(r.stars[m.star].name) + "," + (m.secondary ? "s" : "p") + "," +
               fixed(m.epoch, 1) + "," + fixed(m.mid, 6) + "," + fixed(m.start, 6) + "," +
               fixed(m.end, 6) + "," + iso_utc(m.mid) + "," + fixed(m.alt_start, 2) + "," +
               fixed(m.alt_mid, 2) + "," + fixed(m.alt_end, 2) + "," + fixed(m.az_mid, 2) + "," +
               fixed(m.sun_start, 2) + "," + fixed(m.sun_end, 2) + "," +
               fixed(m.moon_illumination, 2) + "," + fixed(m.moon_separation, 2) + "," +
               (m.whole ? "whole" : "partial") + "\n";
    }
    return out;
}

} // namespace plan
