#include "plan/planner.h"
#include "plan/roots.h"
#include "plan/site_times.h"
#include "sky/time_scales.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace plan {

namespace {

constexpr double HOURS = 24;
// Days between an ephemeris's time and its UTC at the site, at most: the light time across
// the Earth's orbit (510 s) and TT - UTC (69 s in 2017, below 100 s until 2050 at least).
constexpr double LIGHT_MARGIN = 0.01;

// One star over the nights: its CIRS place in a night, found when first wanted and kept
// while its minima stay in that night (they come in time order).
class StarSky {
  public:
    StarSky(const Observer &obs, const Nights &nights, const Target &t)
        : obs_(obs), nights_(nights), t_(t) {}

    const Observer::Night &sky(int k) const { return nights_.nights[k].sky; }
    const Observer::Place &place(int k) {
        if (night_ != k) {
            place_ = obs_.place(sky(k), t_.ra, t_.dec);
            night_ = k;
        }
        return place_;
    }
    double altitude(int k, double t) { return obs_.star_altitude(sky(k), place(k), t); }

    // The times in (a, b) where the star transits, upper or lower: its altitude is
    // monotonic between them.
    std::vector<double> transits(int k, double a, double b) {
        std::vector<double> out;
        double h = obs_.hour_angle(sky(k), place(k), a);
        // the next hour angle of 0 or pi after a, in time
        double to_next = std::fmod(ERFA_DPI - std::fmod(h + 2 * ERFA_DPI, ERFA_DPI), ERFA_DPI);
        for (double t = a + to_next / ROTATION_RATE; t < b; t += ERFA_DPI / ROTATION_RATE)
            if (t > a)
                out.push_back(t);
        return out;
    }

  private:
    const Observer &obs_;
    const Nights &nights_;
    const Target &t_;
    int night_ = -1;
    Observer::Place place_;
};

// The observable part of [a, b] around mid, where the star stands at or above the limit:
// the crossings of the limit found as roots between the transits.
void observable_part(StarSky &s, int k, double a, double b, double mid, double limit, double &from,
                     double &to) {
    Function g = [&](double t) { return s.altitude(k, t) - limit; };
    std::vector<double> cuts = s.transits(k, a, b);
    cuts.insert(cuts.begin(), a);
    cuts.push_back(b);
    std::size_t i = 0;
    while (i + 2 < cuts.size() && cuts[i + 1] <= mid)
        ++i;
    // leftwards from the piece of mid, then rightwards
    from = a;
    double right = mid, g_right = g(mid);
    for (std::size_t j = i + 1; j-- > 0;) {
        double ga = g(cuts[j]);
        if (ga < 0) {
            from = find_root(g, cuts[j], right, ga, g_right, EVENT_TOLERANCE);
            break;
        }
        right = cuts[j];
        g_right = ga;
    }
    to = b;
    double left = mid, g_left = g(mid);
    for (std::size_t j = i + 1; j < cuts.size(); ++j) {
        double gb = g(cuts[j]);
        if (gb < 0) {
            to = find_root(g, left, cuts[j], g_left, gb, EVENT_TOLERANCE);
            break;
        }
        left = cuts[j];
        g_left = gb;
    }
}

// A minimum that may fall in the dark, before its time at the site is known.
struct Candidate {
    int star;
    bool secondary;
    double epoch;
};

// The minima waiting for their times at the site are those of a stretch of this many days
// (for all stars), whatever the length of the plan and the size of the catalogue.
constexpr double STRETCH = 8;

Scale scale_of(const Target &t, const Constraints &c) {
    return t.has_scale ? t.scale : c.scale;
}

// The star's primaries and secondaries whose times in the ephemeris's scale lie in
// [lo, hi) and may fall in the dark: the rest are left out unconverted.
void add_candidates(const Nights &nights, const Target &t, int star, Scale scale, double lo,
                    double hi, std::vector<Candidate> &candidates, std::vector<SiteTime> &times) {
    const double margin = scale == Scale::jd ? 0 : LIGHT_MARGIN;
    const double e0 = std::floor((lo - t.m0) / t.period) - 1;
    const double e1 = std::ceil((hi - t.m0) / t.period) + 1;
    for (double e = e0; e <= e1; ++e) {
        for (int kind = 0; kind < 2; ++kind) {
            double epoch = e + (kind ? t.secondary : 0);
            double when = t.m0 + t.period * epoch;
            if (when < lo || when >= hi || !nights.dark_near(when, margin))
                continue;
            candidates.push_back({star, kind == 1, epoch});
            times.push_back({t.ra, t.dec, scale, when, 0, false});
        }
    }
}

// The minimum with its UTC at the site mid, when it is observable.
std::optional<Minimum> observable(const Observer &obs, const Nights &nights, StarSky &s,
                                  const Target &t, const Candidate &cand, double mid,
                                  const Constraints &c) {
    double hours = !std::isnan(t.duration) ? t.duration : c.duration;
    bool assumed = std::isnan(hours);
    if (assumed)
        hours = DEFAULT_PHASES * t.period * HOURS;
    const double half = hours / HOURS / 2;
    double start = mid - half, end = mid + half;
    // in the dark first: the Sun's events are the site's, found once
    int d = nights.dark_of(mid);
    if (d < 0)
        return std::nullopt;
    const Nights::Interval &dark = nights.dark[d];
    bool in_dark = start >= dark.from && end <= dark.to;
    if (!in_dark && !c.partial)
        return std::nullopt;
    int k = nights.night_of(mid);
    if (k < 0)
        return std::nullopt;
    double alt_mid, az_mid;
    obs.star(s.sky(k), s.place(k), mid, alt_mid, az_mid);
    if (alt_mid < c.min_altitude)
        return std::nullopt;
    double a = std::max(start, dark.from), b = std::min(end, dark.to);
    Minimum m;
    observable_part(s, k, a, b, mid, c.min_altitude, m.seen_from, m.seen_to);
    m.whole = in_dark && m.seen_from == start && m.seen_to == end;
    if (!m.whole && !c.partial)
        return std::nullopt;
    m.star = cand.star;
    m.secondary = cand.secondary;
    m.epoch = cand.epoch;
    m.mid = mid;
    m.start = start;
    m.end = end;
    m.duration = hours;
    m.assumed = assumed;
    m.alt_mid = alt_mid;
    m.az_mid = az_mid;
    m.alt_start = s.altitude(k, start);
    m.alt_end = s.altitude(k, end);
    m.sun_start = obs.sun_altitude(s.sky(k), start);
    m.sun_end = obs.sun_altitude(s.sky(k), end);
    obs.moon(s.sky(k), mid, t.ra, t.dec, m.moon_illumination, m.moon_separation);
    return m;
}

} // namespace

Plan plan_minima(const Observer &obs, const Nights &nights, const std::vector<Target> &stars,
                 const Constraints &c) {
    Plan plan;
    const double first = nights.start(), last = nights.end();
    std::vector<int> usable;
    for (std::size_t si = 0; si < stars.size(); ++si) {
        const Target &t = stars[si];
        double margin = scale_of(t, c) == Scale::jd ? 0 : LIGHT_MARGIN;
        if (first - margin < sky::UTC_START)
            plan.problems.push_back(t.source + ": " + t.name + ": the plan lies before 1960");
        else
            usable.push_back(int(si));
    }

    // Stretch by stretch: the candidates of all stars converted together (time order is
    // the converter's own), then judged star by star, each star's in time order.
    std::vector<Candidate> candidates;
    std::vector<SiteTime> times;
    const double end = last + LIGHT_MARGIN;
    for (double lo = first - LIGHT_MARGIN; lo < end; lo += STRETCH) {
        const double hi = std::min(lo + STRETCH, end);
        candidates.clear();
        times.clear();
        for (int si : usable)
            add_candidates(nights, stars[si], si, scale_of(stars[si], c), lo, hi, candidates,
                           times);
        convert_to_site(obs.site(), times);
        std::optional<StarSky> s;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const Candidate &cand = candidates[i];
            const Target &t = stars[cand.star];
            if (i == 0 || cand.star != candidates[i - 1].star)
                s.emplace(obs, nights, t);
            double mid = times[i].utc;
            if (!times[i].ok || mid < first || mid >= last)
                continue;
            if (std::optional<Minimum> m = observable(obs, nights, *s, t, cand, mid, c))
                plan.minima.push_back(*m);
        }
    }
    std::sort(plan.minima.begin(), plan.minima.end(), [&](const Minimum &x, const Minimum &y) {
        if (x.mid != y.mid)
            return x.mid < y.mid;
        return stars[x.star].name < stars[y.star].name;
    });
    return plan;
}

} // namespace plan
