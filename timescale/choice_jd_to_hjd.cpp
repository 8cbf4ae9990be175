/*
 * Corrects a typed Julian Date to the heliocentric one for the star's coordinates, and passes the
 * result on through Mlast, which the caller keeps between calls.
 */
#include "recordio/aint.h"
#include "recordio/recordio.h"
#include "timescale/HELCORR.h"
#include "timescale/choices.h"
#include "timescale/constants.h"

void choice_jd_to_hjd(const Ephemeris &star, double &Mlast) {
    using rio::CONSOLE;
    using rio::INT32;
    double J = 0;

    rio::write_list(CONSOLE, {"przeliczenie JD na HJD"});
    rio::write_list(CONSOLE, {"dla gwiazdy z wczytanego pliku *.cat"});
    rio::write_list(CONSOLE, {star.name});
    rio::write_list(CONSOLE, {INT32(star.RAh), INT32(star.RAm), INT32(star.RAs)});
    rio::write_list(CONSOLE, {INT32(star.DECd), INT32(star.DECm), INT32(star.DECs)});
    rio::write_list(CONSOLE, {"podaj JD minimum=     (0-dla jd=", Mlast, ")"});
    rio::read_list(CONSOLE, {J});
    // An exact 0 stands for the value shown in the prompt, so 0 itself cannot be converted.
    if (J == 0)
        J = Mlast;
    Mlast = J;

    double Jr = J - ts::JD_REDUCTION;
    // HELCORR wants centuries from JD 2415020.0: J = 2451545 gives Jr = 51545 and T = 36525 /
    // 36525 = 1.
    double T = (Jr - ts::T_EPOCH) / ts::CENTURY;
    double hcorr;
    HELCORR(star.RArad, star.DECrad, T, hcorr);
    double HJD = (Jr + hcorr) + ts::JD_REDUCTION;

    rio::write_list(CONSOLE, {"HJD = ", HJD, "hjd-jd = ", float(hcorr)});
    rio::write_list(1, {"HJD = ", HJD, "hjd-jd = ", float(hcorr)});
    // The next visit, and choice 5, offer the HJD as the answer 0.
    Mlast = HJD;
}
