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

// One star over the nights: its CIRS place in each night, found when first wanted.
class StarSky {
  public:
    StarSky(const Observer &obs, const Nights &nights, const Target &t)
        : obs_(obs), nights_(nights), t_(t), places_(nights.nights.size()) {}

    const Observer::Night &sky(int k) const { return nights_.nights[k].sky; }
    const Observer::Place &place(int k) {
        if (!places_[k])
            places_[k] = obs_.place(sky(k), t_.ra, t_.dec);
        return *places_[k];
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
    std::vector<std::optional<Observer::Place>> places_;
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

} // namespace

Plan plan_minima(const Observer &obs, const Nights &nights, const std::vector<Target> &stars,
                 const Constraints &c) {
    Plan plan;
    const double first = nights.start(), last = nights.end();

    // Every epoch whose primary or secondary may fall in the dark: the ephemeris's time is
    // within the light margin of the UTC at the site, so the rest can be left out unconverted.
    std::vector<Candidate> candidates;
    std::vector<SiteTime> times;
    for (std::size_t si = 0; si < stars.size(); ++si) {
        const Target &t = stars[si];
        Scale scale = t.has_scale ? t.scale : c.scale;
        double margin = scale == Scale::jd ? 0 : LIGHT_MARGIN;
        if (first - margin < sky::UTC_START) {
            plan.problems.push_back(t.source + ": " + t.name + ": the plan lies before 1960");
            continue;
        }
        double e0 = std::floor((first - margin - t.m0) / t.period) - 1;
        double e1 = std::ceil((last + margin - t.m0) / t.period) + 1;
        for (double e = e0; e <= e1; ++e) {
            for (int kind = 0; kind < 2; ++kind) {
                double epoch = e + (kind ? t.secondary : 0);
                double when = t.m0 + t.period * epoch;
                if (!nights.dark_near(when, margin))
                    continue;
                candidates.push_back({int(si), kind == 1, epoch});
                times.push_back({t.ra, t.dec, scale, when, 0, false});
            }
        }
    }
    convert_to_site(obs.site(), times);

    // The candidates come star by star, each star's in time order.
    std::optional<StarSky> s;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate &cand = candidates[i];
        const Target &t = stars[cand.star];
        if (i == 0 || cand.star != candidates[i - 1].star)
            s.emplace(obs, nights, t);
        double hours = !std::isnan(t.duration) ? t.duration : c.duration;
        bool assumed = std::isnan(hours);
        if (assumed)
            hours = DEFAULT_PHASES * t.period * HOURS;
        const double half = hours / HOURS / 2;

        double mid = times[i].utc;
        if (!times[i].ok || mid < first || mid >= last)
            continue;
        double start = mid - half, end = mid + half;
        // in the dark first: the Sun's events are the site's, found once
        int d = nights.dark_of(mid);
        if (d < 0)
            continue;
        const Nights::Interval &dark = nights.dark[d];
        bool in_dark = start >= dark.from && end <= dark.to;
        if (!in_dark && !c.partial)
            continue;
        int k = nights.night_of(mid);
        if (k < 0)
            continue;
        double alt_mid, az_mid;
        obs.star(s->sky(k), s->place(k), mid, alt_mid, az_mid);
        if (alt_mid < c.min_altitude)
            continue;
        double a = std::max(start, dark.from), b = std::min(end, dark.to);
        Minimum m;
        observable_part(*s, k, a, b, mid, c.min_altitude, m.seen_from, m.seen_to);
        m.whole = in_dark && m.seen_from == start && m.seen_to == end;
        if (!m.whole && !c.partial)
            continue;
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
        m.alt_start = s->altitude(k, start);
        m.alt_end = s->altitude(k, end);
        m.sun_start = obs.sun_altitude(s->sky(k), start);
        m.sun_end = obs.sun_altitude(s->sky(k), end);
        obs.moon(s->sky(k), mid, t.ra, t.dec, m.moon_illumination, m.moon_separation);
        plan.minima.push_back(m);
    }
    std::sort(plan.minima.begin(), plan.minima.end(), [&](const Minimum &x, const Minimum &y) {
        if (x.mid != y.mid)
            return x.mid < y.mid;
        return stars[x.star].name < stars[y.star].name;
    });
    return plan;
}

} // namespace plan
