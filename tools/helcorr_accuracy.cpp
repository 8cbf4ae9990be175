// helcorr_accuracy: how far the program's heliocentric correction lies from a precise one.
//
// For a grid of stars over the whole sky and dates every 3.3 days from 1900 to 2100, the
// reference HJD - JD is the light time along the projection of the Earth's heliocentric
// position (ERFA eraEpv00, a few km) on the star's direction, with the astronomical unit's
// light time of ERFA. The program's HELCORR is given the star twice:
//   - in mean coordinates of the date (J2000 precessed with ERFA eraPmat06), which is what
//     its formula expects, since it applies no precession;
//   - in J2000 coordinates unchanged, as a catalogue would give them.
// The largest differences in seconds are printed, by 50-year span and over all, together
// with the errors of SUNCOOR's longitude and distance.
//
// The JD is taken as TT; using UT instead moves the reference by less than 0.01 s over the
// span (ΔT of about -3 to +200 s times the correction's rate of at most 1e-4 s/s).
//
// Built by tools/CMakeLists.txt when ERFA is found (Debian: apt-get install liberfa-dev),
// or by hand:
//   g++ -std=c++20 -O2 -I. tools/helcorr_accuracy.cpp timescale/HELCORR.cpp
//       timescale/SUNCOOR.cpp -lerfa -o helcorr_accuracy
#include "timescale/HELCORR.h"
#include "timescale/SUNCOOR.h"
#include <cmath>
#include <cstdio>
extern "C" {
#include <erfa.h>
#include <erfam.h>
}

namespace {

constexpr double FIRST = 2415020.5; // 1900 January 1.0
constexpr double LAST = 2488069.5;  // 2100 December 31.0
constexpr double STEP = 3.3;        // days: steps through every phase of the year and Moon
constexpr int SPANS = 4;            // 1900-1950, 1950-2000, 2000-2050, 2050-2100

struct Worst {
    double ofDate = 0, j2000 = 0, longitude = 0, distance = 0;
    double ofDateJD = 0, j2000JD = 0;
};

// Right ascension and declination of a direction, radians, right ascension in [0, 2 pi).
void angles(double p[3], double &ra, double &dec) {
    eraC2s(p, &ra, &dec);
    ra = eraAnp(ra);
}

} // namespace

int main() {
    Worst span[SPANS];
    Worst all;
    for (double jd = FIRST; jd <= LAST; jd += STEP) {
        const double d1 = 2400000.5, d2 = jd - 2400000.5;
        double pvh[2][3], pvb[2][3];
        eraEpv00(d1, d2, pvh, pvb);
        double toDate[3][3], toEcliptic[3][3];
        eraPmat06(d1, d2, toDate);
        eraEcm06(d1, d2, toEcliptic);

        // The program's time argument, formed as choice 8 forms it.
        const double T = ((jd - 2400000) - 15020) / 36525;
        int s = int((jd - FIRST) / (LAST - FIRST) * SPANS);
        if (s >= SPANS)
            s = SPANS - 1;

        // The Sun from the Earth, mean ecliptic and equinox of the date.
        double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]}, sunEcl[3];
        eraRxp(toEcliptic, sun, sunEcl);
        double lon, lat, L, R;
        eraC2s(sunEcl, &lon, &lat);
        SUNCOOR(T, L, R);
        double dL = std::fabs(eraAnpm(L - lon)) / ERFA_DAS2R;
        double dR = std::fabs(R - eraPm(sun));
        span[s].longitude = std::fmax(span[s].longitude, dL);
        span[s].distance = std::fmax(span[s].distance, dR);

        for (int iDec = -8; iDec <= 8; ++iDec) {
            for (int iRa = 0; iRa < 24; ++iRa) {
                double ra0 = (iRa * 15 + 7.5) * ERFA_DD2R, dec0 = (iDec * 10 + 1) * ERFA_DD2R;
                double n0[3], n[3];
                eraS2c(ra0, dec0, n0);
                double precise = eraPdp(pvh[0], n0) * ERFA_AULT; // seconds

                eraRxp(toDate, n0, n);
                double ra, dec;
                angles(n, ra, dec);
                double hcorr;
                HELCORR(ra, dec, T, hcorr);
                double e = std::fabs(hcorr * ERFA_DAYSEC - precise);
                if (e > span[s].ofDate) {
                    span[s].ofDate = e;
                    span[s].ofDateJD = jd;
                }

                HELCORR(ra0, dec0, T, hcorr);
                e = std::fabs(hcorr * ERFA_DAYSEC - precise);
                if (e > span[s].j2000) {
                    span[s].j2000 = e;
                    span[s].j2000JD = jd;
                }
            }
        }
    }

    std::printf("HELCORR against ERFA, %d stars, dates every %.1f days\n", 24 * 17, STEP);
    std::printf("%-11s %16s %16s %14s %12s\n", "years", "of date (s)", "J2000 given (s)",
                "SUNCOOR L (\")", "R (AU)");
    for (int s = 0; s < SPANS; ++s) {
        std::printf("%4d-%4d   %16.3f %16.3f %14.2f %12.2e\n", 1900 + 50 * s, 1950 + 50 * s,
                    span[s].ofDate, span[s].j2000, span[s].longitude, span[s].distance);
        if (span[s].ofDate > all.ofDate) {
            all.ofDate = span[s].ofDate;
            all.ofDateJD = span[s].ofDateJD;
        }
        if (span[s].j2000 > all.j2000) {
            all.j2000 = span[s].j2000;
            all.j2000JD = span[s].j2000JD;
        }
        all.longitude = std::fmax(all.longitude, span[s].longitude);
        all.distance = std::fmax(all.distance, span[s].distance);
    }
    std::printf("%-11s %16.3f %16.3f %14.2f %12.2e\n", "1900-2100", all.ofDate, all.j2000,
                all.longitude, all.distance);
    std::printf("largest of date at JD %.1f, largest with J2000 at JD %.1f\n", all.ofDateJD,
                all.j2000JD);
    return 0;
}
