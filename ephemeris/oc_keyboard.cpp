// Choice 5, keyboard source: one minimum per visit, outside the fit.
#include "oc.h"
#include "recordio/recordio.h"

void oc_keyboard(const Ephemeris &star, double &Mlast) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"podaj m-obs i jego typ (1 pri./2 sec./0 nie wiem /"});
    rio::write_list(CONSOLE, {});
    double type = 0;
    rio::write_list(CONSOLE, {"               (0-dla m-obs=", Mlast, ")"});
    double Mobs = 0;
    rio::write_list(CONSOLE, {"Mobs= "});
    rio::read_list(CONSOLE, {Mobs});
    rio::write_list(CONSOLE, {"   Typ=        "});
    rio::read_list(CONSOLE, {type}); // a null answer leaves 0
    // 0 asks for the last time of minimum, of this choice or of choices 8 and 10
    if (Mobs == 0)
        Mobs = Mlast;
    Mlast = Mobs;
    FitSums unused;
    bool formed = false;
    reduce_minimum(star, Mobs, type, Source::keyboard, unused, formed);
}
