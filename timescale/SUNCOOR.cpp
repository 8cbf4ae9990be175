#include "timescale/SUNCOOR.h"
#include "timescale/constants.h"
#include <cmath>

void SUNCOOR(const double &T, double &L, double &R) {
    const double pi = 4 * std::atan(1.0);
    const double d = pi / 180;
    const double twopi = pi + pi;
    const double T2 = T * T;

    // Longitude of perigee and mean anomaly, degrees, then radians reduced by 2 pi.
    double Gamma = 281.22183333 + 1.719174999 * T + 0.0004527777 * T2 + 3.33e-06 * std::pow(T, 3);
    double Manom =
        358.4758333 + 35999.04975277 * T - double(0.00015f) * T2 - 3.333e-06 * std::pow(T, 3);
    Manom = Manom * d;
    Gamma = Gamma * d;
    Manom = std::fmod(Manom, twopi);
    Gamma = std::fmod(Gamma, twopi);

    double ecc = ts::ECC_1900 - 4.18e-05 * T - 1.26e-07 * T2;

    // Equation of the centre: the series in ecc with its coefficients (1/4, 5/96, 5/4,
    // 11/24, 13/12, 43/64, 103/96) in single precision.
    double Ceq =
        (2 * ecc - double(0.25f) * std::pow(ecc, 3) + double(0.0520833321f) * std::pow(ecc, 5)) *
            std::sin(Manom) +
        (double(1.25f) * (ecc * ecc) - double(0.458333343f) * std::pow(ecc, 4)) *
            std::sin(2 * Manom) +
        (double(1.08333337f) * std::pow(ecc, 3) - double(0.671875f) * std::pow(ecc, 5)) *
            std::sin(3 * Manom) +
        double(1.07291663f) * std::pow(ecc, 4) * std::sin(4 * Manom);
    double nu = Ceq + Manom;
    double lambda = nu + Gamma;

    // Radius vector of the Kepler ellipse.
    double R0 = (1 - ecc * ecc) / (1 + ecc * std::cos(nu)) * ts::RADIUS_SCALE;

    // Perturbations by Venus (A, B), Mars (C), Jupiter (H), the Moon (D) and the long-period
    // term E; the constant terms are single precision.
    double pA = std::fmod((double(153.23f) + 22518.7541 * T) * d, twopi);
    double pB = std::fmod((double(216.57f) + 45037.5082 * T) * d, twopi);
    double pC = std::fmod((double(312.69f) + 32964.3577 * T) * d, twopi);
    double pD = std::fmod((double(350.74f) + 445267.1142 * T - double(0.00144f) * T2) * d, twopi);
    double pE = std::fmod((double(231.19f) + double(20.2f) * T) * d, twopi);
    double pH = std::fmod((double(353.4f) + 65928.7155 * T) * d, twopi);

    // Longitude terms in degrees held in single precision; distance terms in AU.
    double dL = (double(0.00134f) * std::cos(pA) + double(0.00154f) * std::cos(pB) +
                 double(0.00200f) * std::cos(pC)) *
                    d +
                (double(0.00179f) * std::sin(pD) + double(0.00178f) * std::sin(pE)) * d;
    double dR = 5.43e-06 * std::sin(pA) + 1.575e-05 * std::sin(pB) + 1.627e-05 * std::sin(pC) +
                3.076e-05 * std::cos(pD) + 9.27e-06 * std::sin(pH);

    L = std::fmod(lambda + dL, twopi);
    R = R0 + dR;
}
