#include "recordio/recordio.h"
#include "star/choices.h"
#include "star/keyboard_elements.h"
#include "star/name_record.h"
#include <cmath>

void choice_ephemeris(Ephemeris &star, rio::Text<14> &fileName) {
    using rio::CONSOLE;
    const double pi = std::acos(-1.0);

    rio::write_list(
        CONSOLE,
        {"podaj nazwe zbioru *.cat z elementami efemerydy       0 - podawanie z klawiatury"});
    rio::write_list(CONSOLE, {"zbior = "});
    rio::read_file_name(fileName, "0");

    if (!rio::same_text(fileName, "0")) {
        // A missing file is created empty; the first read then ends the run at its end.
        rio::connect(2, rio::view(fileName));
        rio::read_fmt(2, NAME_RECORD, {star.name});
        // The name record again, as two words.
        rio::rewind(2);
        rio::read_list(2, {star.nameWord1, star.nameWord2});
        rio::read_list(2, {star.RAh, star.RAm, star.RAs, star.DECd, star.DECm, star.DECs, star.aux1,
                           star.aux2, star.aux3, star.P, star.M0});
        // Each part carries its own sign: -5 30 0 is -4.5 degrees.
        star.RArad = ((((star.RAs / 60) + star.RAm) / 60 + star.RAh) * 15) * pi / 180;
        star.DECrad = (((star.DECs / 60) + star.DECm) / 60 + star.DECd) * pi / 180;
        star.q = 0;
    } else {
        // The name words, star values and coordinates of the last file stay.
        ask_keyboard_elements(star.name, star.M0, star.P, star.q);
    }

    write_ephemeris_block(star);
    rio::write_list(1, {"m0=", star.M0, " p=", float(star.P), " q=", float(star.q)});
    rio::write_list(CONSOLE, {star.name});
    rio::write_list(CONSOLE, {star.M0, star.P, star.q});
}
