/*
 * Builds the sentences that tell the reader under which settings a plan was made and why it may be
 * short or empty. header_lines starts with the site, dates and limits, then adds lines that depend
 * on the stars or nights at hand, with the affected nights grouped into date ranges. The lines are
 * returned without a leading "# "; write_table puts it in front.
 */
#include "eclipta_version.h"
#include "plan/clock.h"
#include "plan/report.h"
#include <cmath>
#include <cstdio>
#include <string>

namespace plan {

namespace {

std::string number(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string date_of(const NightSpan &n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", n.year, n.month, n.day);
    return buf;
}

// Runs of nights alike, "2027-06-10 to 2027-06-16" or one date.
std::vector<std::string> runs(const Nights &nights, bool (*alike)(const NightSpan &)) {
    // Neighbouring entries are taken for neighbouring dates, so the nights must be in date order
    // without gaps.
    std::vector<std::string> out;
    const auto &n = nights.nights;
    for (std::size_t i = 0; i < n.size();) {
        if (!alike(n[i])) {
            ++i;
            continue;
        }
        // j moves to the last night of the run and i resumes after it. For the 10th to the 14th,
        // with the 11th, 12th and 14th alike, the first run has i = 1 and j = 2 and gives "11 to
        // 12"; the next starts at i = 4 and gives the 14th alone.
        std::size_t j = i;
        while (j + 1 < n.size() && alike(n[j + 1]))
            ++j;
        out.push_back(i == j ? date_of(n[i]) : date_of(n[i]) + " to " + date_of(n[j]));
        i = j + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string> &v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? ", " : "") + v[i];
    return s;
}

} // namespace

std::vector<std::string> header_lines(const Report &r) {
    std::vector<std::string> h;
    const Site &site = r.obs.site();
    const Constraints &c = r.constraints;
    const auto &n = r.nights.nights;
    h.push_back("eclipta-plan " ECLIPTA_VERSION ": site " + site.name + " (latitude " +
                number(site.lat, 4) + ", longitude " + number(site.lon, 4) + " east, " +
                number(site.height, 0) + " m)");
    // front() and back() need at least one night, so an empty Nights must not reach this function.
    h.push_back("nights of " + date_of(n.front()) +
                (n.size() > 1 ? " to " + date_of(n.back()) : std::string()) + " (" +
                std::to_string(n.size()) + "), from the Sun's highest point " +
                utc_minute(r.nights.start()) + " UTC to " + utc_minute(r.nights.end()) + " UTC");
    h.push_back("night: the Sun below " + number(c.sun_limit, 1) +
                " deg (geometric); the star at or above " + number(c.min_altitude, 1) + " deg; " +
                (c.partial ? "whole and partial minima" : "whole minima only"));
    if (r.obs.refraction()) {
        const Atmosphere &a = r.obs.atmosphere();
        h.push_back("star altitudes with refraction: " + number(a.pressure_hpa, 1) + " hPa, " +
                    number(a.temperature_c, 1) + " C, relative humidity " + number(a.humidity, 2) +
                    ", " + number(a.wavelength_um, 2) + " um; the Sun's geometric");
    } else {
        h.push_back("altitudes geometric, without refraction");
    }
    h.push_back("times UTC at the Earth, from elements in " + std::string(scale_name(c.scale)) +
                " unless a star names its scale; local time " +
                (r.zone.empty() ? std::string("of the system's zone") : "of " + r.zone));

    std::vector<std::string> assumed;
    // NaN stands for "not given": a length is assumed only when both the star and the constraints
    // lack one.
    for (const Target &t : r.stars)
        if (std::isnan(t.duration) && std::isnan(c.duration))
            assumed.push_back(t.name);
    if (!assumed.empty()) {
        // a long catalogue is named by its first stars and a count
        constexpr std::size_t NAMED = 10;
        // With 13 such stars more is 3 and ten names stay; with ten or fewer it is 0 and the
        // resize changes nothing.
        std::size_t more = assumed.size() > NAMED ? assumed.size() - NAMED : 0;
        assumed.resize(assumed.size() - more);
        h.push_back("D (the eclipse's length) assumed " + number(DEFAULT_PHASES, 2) +
                    " P, no --duration or duration column, for: " + joined(assumed) +
                    (more ? " and " + std::to_string(more) + " more" : std::string()));
    }

    std::vector<std::string> bright = runs(r.nights, [](const NightSpan &x) { return !x.dark; });
    if (!bright.empty())
        h.push_back("no night: the Sun stays above " + number(c.sun_limit, 1) +
                    " deg (midnight Sun or bright night) on " + joined(bright));
    // Dusk at the first noon and dawn at the next mean that darkness fills the whole span. The
    // comparison is exact, so it relies on dusk and dawn holding those very values, not close
    // ones.
    std::vector<std::string> polar = runs(r.nights, [](const NightSpan &x) {
        return x.dark && x.dusk == x.noon && x.dawn == x.next_noon;
    });
    if (!polar.empty())
        h.push_back("polar night: the Sun stays below " + number(c.sun_limit, 1) +
                    " deg all day on " + joined(polar) + ", minima listed at any hour");
    bool any_dark = false;
    for (const NightSpan &x : n)
        any_dark |= x.dark;
    // A single dark night is enough to blame the lack of minima rather than the lack of night.
    if (r.plan.minima.empty())
        h.push_back(any_dark ? "no minimum can be observed in these nights"
                             : "nothing to list: there is no night at this site on these dates");
    return h;
}

} // namespace plan
