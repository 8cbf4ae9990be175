#include "timescale/HELCORR.h"
#include "timescale/SUNCOOR.h"
#include "timescale/constants.h"
#include <cmath>

void HELCORR(const double &RArad, const double &DECrad, const double &T, double &hcorr) {
    const double d = 4 * std::atan(1.0) / double(180.0f);

    // Newcomb's mean obliquity of the ecliptic, degrees, in the order the terms are summed.
    double eps = -((0.0130125 * T - 23.45229444) + 1.63888e-06 * (T * T));
    eps = eps + 5.02777e-07 * std::pow(T, 3);
    eps = eps * d;

    double L, R;
    SUNCOOR(T, L, R);

    // The star's unit vector dotted with the Sun's, in equatorial coordinates.
    double A = std::cos(RArad) * std::cos(DECrad) * std::cos(L);
    double S = std::sin(L) * (std::sin(DECrad) * std::sin(eps) +
                              std::sin(RArad) * std::cos(DECrad) * std::cos(eps));
    hcorr = A + S;
    hcorr = -(hcorr * R * ts::AU_LIGHT_TIME);
}
