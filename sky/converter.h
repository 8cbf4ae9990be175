// Conversions of many times at one site, in the order they come, for one star or for
// several in turn.
//
//   Converter c(setup);
//   Times t;
//   c.convert(Scale::utc, jd, {.hjd = true, .legacy = false}, t);    // BJD_TDB, HJD_UTC
//   c.to_utc(Reckoning::bjd_tdb, bjd, utc);                           // and back
//   c.set_star(other);                                                // the nodes are kept
//
// A converter keeps the Earth's place, TDB - TT and the Earth's orientation at nodes 1/16
// day apart once times come in order (a light curve), and interpolates between them
// (within 1 ns of direct evaluation); times in random order are evaluated directly, as one
// conversion alone is. It holds a few nodes, whatever the number of times.
#pragma once
#include "sky/conversion.h"
#include "sky/earth_cache.h"
#include "sky/frame_cache.h"
#include "sky/setup.h"
#include "sky/tdb_cache.h"
#include "sky/to_utc.h"

namespace sky {

// The results asked for besides BJD_TDB (each costs time).
struct Wanted {
    bool hjd = false;    // the precise HJD_UTC
    bool legacy = false; // eclipta's HJD
    // the two given where there is a UTC, without refusing a TT time before 1960
    bool where_possible = false;
};

class Converter {
  public:
    explicit Converter(const Setup &setup);

    // Another star for the conversions that follow. The nodes are the site's and the
    // time's alone, so the times of many stars, taken together in time order, share them.
    void set_star(const Star &star);

    // `input` on the scale `from` to BJD_TDB and what is wanted. A TT time before 1960 has
    // no UTC: refused (before_utc) when an HJD is wanted.
    Outcome convert(Scale from, const JulianDate &input, const Wanted &wanted, Times &out);

    // The UTC at the observer whose time on `scale` is `t` (see to_utc.h).
    Outcome to_utc(Reckoning scale, const JulianDate &t, JulianDate &utc);

  private:
    struct Moment {
        bool has_utc;
        JulianDate utc, tt, tdb, ut1;
    };
    Moment from_utc(const JulianDate &utc);
    Moment from_tt(const JulianDate &tt);
    JulianDate tdb_of(const JulianDate &tt, const JulianDate &ut);
    void direction(const JulianDate &tdb, double n[3]) const;

    Setup setup_;
    double p0_[3], east_[3], north_[3]; // the star at its epoch and the unit vectors across
    bool moving_;
    EarthCache earth_;
    TdbCache tdb_;
    FrameCache frame_;
};

} // namespace sky
