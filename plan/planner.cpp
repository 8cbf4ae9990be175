#include "plan/planner.h"
#include "plan/roots.h"
#include "plan/time_map.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace plan {

namespace {

constexpr double HOURS = 24;
constexpr double LIGHT_MARGIN = 0.01; // days between an ephemeris's time and its UTC, at most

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

} // namespace

Plan plan_minima(const Observer &obs, const Nights &nights, const std::vector<Target> &stars,
                 const Constraints &c) {
    Plan plan;
    const double first = nights.start(), last = nights.end();
    for (std::size_t si = 0; si < stars.size(); ++si) {
        const Target &t = stars[si];
        Scale scale = t.has_scale ? t.scale : c.scale;
        double hours = !std::isnan(t.duration) ? t.duration : c.duration;
        bool assumed = std::isnan(hours);
        if (assumed)
            hours = DEFAULT_PHASES * t.period * HOURS;
        const double half = hours / HOURS / 2;

        TimeMap map;
        if (!map.build(t.ra, t.dec, scale, first, last)) {
            plan.problems.push_back(t.source + ": " + t.name + ": the plan lies before 1960");
            continue;
        }
        StarSky s(obs, nights, t);
        // every epoch whose primary or secondary may fall within the plan
        double e0 = std::floor((first - LIGHT_MARGIN - t.m0) / t.period) - 1;
        double e1 = std::ceil((last + LIGHT_MARGIN - t.m0) / t.period) + 1;
        for (double e = e0; e <= e1; ++e) {
            for (int kind = 0; kind < 2; ++kind) {
                double epoch = e + (kind ? t.secondary : 0);
                double mid = map.utc(t.m0 + t.period * epoch);
                if (mid < first || mid >= last)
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
                obs.star(s.sky(k), s.place(k), mid, alt_mid, az_mid);
                if (alt_mid < c.min_altitude)
                    continue;
                double a = std::max(start, dark.from), b = std::min(end, dark.to);
                Minimum m;
                observable_part(s, k, a, b, mid, c.min_altitude, m.seen_from, m.seen_to);
                m.whole = in_dark && m.seen_from == start && m.seen_to == end;
                if (!m.whole && !c.partial)
                    continue;
                m.star = int(si);
                m.secondary = kind == 1;
                m.epoch = epoch;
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
                plan.minima.push_back(m);
            }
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
