/*
 * Converts a batch of times to UTC through one converter, visiting them in time order by way of
 * sorted indices, so the caller's vector keeps its own order. Each entry gets its own utc and ok,
 * and one that fails does not stop the rest.
 */
#include "plan/site_times.h"
#include "sky/converter.h"
#include "sky/time_scales.h"
#include <algorithm>
#include <numeric>

namespace plan {

namespace {

sky::Reckoning reckoning(Scale s) {
    switch (s) {
    case Scale::hjd:
        return sky::Reckoning::hjd_utc;
    case Scale::bjd:
        return sky::Reckoning::bjd_tdb;
    case Scale::jd:
        break;
    }
    return sky::Reckoning::jd_utc;
}

} // namespace

void convert_to_site(const Site &site, std::vector<SiteTime> &times) {
    sky::Setup setup;
    // the site was checked when it was read; a site ERFA refuses leaves the Earth's centre
    (void)sky::make_site(site.lon, site.lat, site.height, setup.site);
    sky::Converter converter(setup);

    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Times on different scales are compared as they stand; they differ by minutes at most, which
    // hardly disturbs the order.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return times[a].t < times[b].t; });
    for (std::size_t i : order) {
        SiteTime &x = times[i];
        if (x.scale == Scale::jd) {
            x.utc = x.t;
            x.ok = !sky::before_utc({x.t, 0});
            continue;
        }
        sky::Star star;
        star.ra = x.ra;
        star.dec = x.dec;
        converter.set_star(star);
        sky::JulianDate utc;
        x.ok = converter.to_utc(reckoning(x.scale), {x.t, 0}, utc) == sky::Outcome::ok;
        // Written even when the conversion failed, so ok must be looked at before utc.
        x.utc = utc.jd1 + utc.jd2;
    }
}

} // namespace plan
