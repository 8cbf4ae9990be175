/*
 * Shows the menu on rio's console unit and reads one number into choice. The current star's name
 * and elements stand between the choices that need no ephemeris and those that do. Nothing here
 * checks or acts on the number, so one outside the menu is left to the caller.
 */
#include "menu.h"
#include "recordio/recordio.h"

void menu_head(const Ephemeris &star, std::int32_t &choice) {
    using rio::CONSOLE;
    // Both units are rewound on each call, before anything is shown or read.
    rio::rewind(2);
    rio::rewind(3);
    rio::write_list(CONSOLE, {"___M E N U___________________________________________"});
    rio::write_list(CONSOLE, {"bez efemerydy:    1 - wprowadzenie efemerydy gwiazdy "});
    rio::write_list(CONSOLE, {"                  2 - przeliczanie  data --> JD"});
    rio::write_list(CONSOLE, {"                  3 - przeliczanie  JD -->data"});
    rio::write_list(CONSOLE, {"                  11 -  komentarz do pliku OC.OUT"});
    rio::write_list(CONSOLE, {"============== aktualna gwiazda: ===============> ", star.name});
    // q is narrowed to single precision for display; M0 and P go out in their own types.
    rio::write_list(CONSOLE, {"Mo=", star.M0, "P=", star.P, "q=", float(star.q)});
    rio::write_list(CONSOLE, {"z efemeryda:   4 - liczenie Mcalc przy znanej epoce E"});
    rio::write_list(CONSOLE, {"               5 - liczenie O-C  z Mobs "});
    rio::write_list(CONSOLE, {"               6 - Wyliczanie minimow na przod (HJD)"});
    rio::write_list(CONSOLE, {"               7 - Wyliczanie minimow na przod (daty)"});
    rio::write_list(CONSOLE, {"               8 - Zmiana JD na HJD "});
    rio::write_list(CONSOLE, {"               9 - przeliczanie na minima srednie"});
    rio::write_list(CONSOLE, {"               12- zmiana ocen jasnosci na magnituda"});
    rio::write_list(CONSOLE, {"========================== co wybierasz (0-koniec) ? "});
    rio::read_list(CONSOLE, {choice});
}
