#include "plan/time_map.h"
#include "sky/time_scales.h"
#include "sky/to_utc.h"
#include <cmath>
#include <erfam.h>

namespace plan {

namespace {

constexpr int NODES = 16;
constexpr double MAX_SPAN = 400; // days
constexpr double SECONDS_PER_DAY = 86400;
// The ephemeris's time is within this of the UTC it maps to: the light time across the
// Earth's orbit (500 s) and TT - UTC (69 s in 2017, below 100 s until 2050 at least).
constexpr double MARGIN = 0.01;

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

// The ephemeris's time on a continuous scale, days: an HJD, a UTC reading, on TAI; a BJD
// in TDB as it is. Across a leap second neither jumps.
double continuous(Scale s, double t) {
    if (s == Scale::bjd)
        return t;
    sky::JulianDate tai = sky::utc_to_tai({t, 0});
    return tai.jd1 + tai.jd2;
}

double tai_of_utc(double utc) {
    sky::JulianDate tai = sky::utc_to_tai({utc, 0});
    return tai.jd1 + tai.jd2;
}

} // namespace

bool utc_of(double ra, double dec, Scale scale, double t, double &utc) {
    sky::Setup setup;
    setup.star.ra = ra;
    setup.star.dec = dec;
    sky::JulianDate out;
    if (sky::to_utc(setup, reckoning(scale), {t, 0}, out) != sky::Outcome::ok)
        return false;
    utc = out.jd1 + out.jd2;
    return true;
}

bool TimeMap::build(double ra, double dec, Scale scale, double from, double to) {
    scale_ = scale;
    spans_.clear();
    if (scale == Scale::jd)
        return from >= sky::UTC_START;
    from -= MARGIN;
    to += MARGIN;
    int count = int(std::ceil((to - from) / MAX_SPAN));
    double length = (to - from) / count;
    for (int s = 0; s < count; ++s) {
        Span span{from + s * length, from + (s + 1) * length, {}};
        double mid = (span.from + span.to) / 2, half = (span.to - span.from) / 2;
        double value[NODES];
        for (int k = 0; k < NODES; ++k) {
            double x = std::cos(ERFA_DPI * (k + 0.5) / NODES);
            double t = mid + half * x, utc;
            if (!utc_of(ra, dec, scale, t, utc))
                return false;
            value[k] = (continuous(scale, t) - tai_of_utc(utc)) * SECONDS_PER_DAY;
        }
        span.coefficients.assign(NODES, 0);
        for (int j = 0; j < NODES; ++j) {
            double sum = 0;
            for (int k = 0; k < NODES; ++k)
                sum += value[k] * std::cos(j * ERFA_DPI * (k + 0.5) / NODES);
            span.coefficients[j] = sum * 2 / NODES;
        }
        span.coefficients[0] /= 2;
        spans_.push_back(span);
    }
    return true;
}

double TimeMap::utc(double t) const {
    if (scale_ == Scale::jd || spans_.empty())
        return t;
    std::size_t i = 0;
    while (i + 1 < spans_.size() && t > spans_[i].to)
        ++i;
    const Span &s = spans_[i];
    double x = (2 * t - s.from - s.to) / (s.to - s.from);
    // Clenshaw's recurrence
    double b1 = 0, b2 = 0;
    for (int j = NODES - 1; j >= 1; --j) {
        double b = 2 * x * b1 - b2 + s.coefficients[j];
        b2 = b1;
        b1 = b;
    }
    double difference = x * b1 - b2 + s.coefficients[0];
    sky::JulianDate utc =
        sky::tai_to_utc({continuous(scale_, t) - difference / SECONDS_PER_DAY, 0});
    return utc.jd1 + utc.jd2;
}

} // namespace plan
