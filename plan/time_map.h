// From a time of minimum in the scale of its ephemeris to the UTC at the Earth.
//
// The way back is sky's to_utc, for the Earth's centre: a site on the ground moves the
// time by at most 21 ms. It is costly (each call turns eraEpv00 and the time scales over
// several times), and a catalogue of stars over a year has hundreds of thousands of minima,
// so for each star it is called at the Chebyshev nodes of spans of at most half a year and
// the difference between the two times interpolated between them: the yearly light time
// (+-500 s) to a microsecond; what the nodes cannot follow is the Earth's monthly swing
// about the Earth-Moon barycentre, +-15.6 ms of light time, which the interpolation may
// carry to about twice that. Leap seconds are counted: the difference is kept on TAI.
#pragma once
#include "plan/stars.h"
#include <vector>

namespace plan {

class TimeMap {
  public:
    // For the star's place (ICRS) and scale over the UTC span [from, to]. False when the
    // span is outside UTC (before 1960).
    bool build(double ra, double dec, Scale scale, double from, double to);
    // The UTC JD of the time t of the ephemeris's scale.
    double utc(double t) const;

  private:
    struct Span {
        double from, to;
        std::vector<double> coefficients; // Chebyshev series of the difference, seconds
    };
    Scale scale_ = Scale::jd;
    std::vector<Span> spans_;
};

// The same, exactly, for one time: sky's to_utc at the Earth's centre. False before 1960.
bool utc_of(double ra, double dec, Scale scale, double t, double &utc);

} // namespace plan
