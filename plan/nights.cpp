#include "plan/nights.h"
#include "plan/roots.h"
#include <algorithm>
#include <erfa.h>

namespace plan {

namespace {

// The Sun's highest and lowest points lie within minutes of its transits, which fall
// within 17 minutes (the equation of time) of mean noon and midnight; an hour on either
// side also holds the drift of the extremum from the transit at high latitudes, where the
// Sun's own motion in declination moves it.
constexpr double SEARCH = 1.0 / 24;

double sun_extremum(const Observer &obs, const Observer::Night &n, double around, int sign,
                    double &alt) {
    Function f = [&](double t) { return obs.sun_altitude(n, t); };
    double t = find_extremum(f, around - SEARCH, around + SEARCH, sign, EVENT_TOLERANCE);
    alt = f(t);
    return t;
}

} // namespace

int Nights::night_of(double t) const {
    auto it = std::upper_bound(nights.begin(), nights.end(), t,
                               [](double x, const NightSpan &n) { return x < n.noon; });
    if (it == nights.begin())
        return -1;
    int k = int(it - nights.begin()) - 1;
    return t < nights[k].next_noon ? k : -1;
}

int Nights::dark_of(double t) const {
    auto it = std::upper_bound(dark.begin(), dark.end(), t,
                               [](double x, const Interval &i) { return x < i.from; });
    if (it == dark.begin())
        return -1;
    int k = int(it - dark.begin()) - 1;
    return t <= dark[k].to ? k : -1;
}

bool Nights::dark_near(double t, double margin) const {
    // the last interval that begins before t + margin is the one that may reach t - margin
    auto it = std::upper_bound(dark.begin(), dark.end(), t + margin,
                               [](double x, const Interval &i) { return x < i.from; });
    return it != dark.begin() && std::prev(it)->to >= t - margin;
}

Nights find_nights(const Observer &obs, int year, int month, int day, int count, double sun_limit) {
    Nights out;
    double d1, d2;
    eraCal2jd(year, month, day, &d1, &d2);
    const double first_midnight = d1 + d2 + 1 - obs.site().lon / 360; // 0h mean time, next day

    // noon k is the Sun's highest point before night k; noon k+1 after it
    std::vector<double> noons(count + 1), noon_alt(count + 1);
    out.nights.resize(count);
    for (int k = 0; k < count; ++k) {
        NightSpan &n = out.nights[k];
        double midnight = first_midnight + k;
        n.sky = obs.night_at(midnight);
        n.midnight = sun_extremum(obs, n.sky, midnight, -1, n.sun_at_midnight);
        noons[k] = sun_extremum(obs, n.sky, midnight - 0.5, +1, noon_alt[k]);
        int y, m, d;
        double f;
        eraJd2cal(midnight - 1 + obs.site().lon / 360, 0.5, &y, &m, &d, &f);
        n.year = y;
        n.month = m;
        n.day = d;
    }
    {
        Observer::Night last = obs.night_at(first_midnight + count - 1);
        noons[count] = sun_extremum(obs, last, first_midnight + count - 0.5, +1, noon_alt[count]);
    }

    for (int k = 0; k < count; ++k) {
        NightSpan &n = out.nights[k];
        n.noon = noons[k];
        n.next_noon = noons[k + 1];
        n.sun_at_noon = noon_alt[k];
        if (n.sun_at_midnight >= sun_limit)
            continue; // the Sun stays above the limit all night
        n.dark = true;
        Function g = [&](double t) { return obs.sun_altitude(n.sky, t) - sun_limit; };
        double gm = n.sun_at_midnight - sun_limit;
        double g0 = noon_alt[k] - sun_limit, g1 = noon_alt[k + 1] - sun_limit;
        // between a highest and a lowest point the altitude is monotonic: one root at most
        n.dusk = g0 < 0 ? n.noon : find_root(g, n.noon, n.midnight, g0, gm, EVENT_TOLERANCE);
        n.dawn =
            g1 < 0 ? n.next_noon : find_root(g, n.midnight, n.next_noon, gm, g1, EVENT_TOLERANCE);
        if (!out.dark.empty() && out.dark.back().to >= n.dusk)
            out.dark.back().to = n.dawn;
        else
            out.dark.push_back({n.dusk, n.dawn});
    }
    return out;
}

} // namespace plan
