// Choice 1: the ephemeris of the current star from an ephemeris file or the keyboard.
#include "lite/choices.h"
#include "recordio/recordio.h"
#include "star/keyboard_elements.h"
#include "star/name_record.h"

namespace lite {

void choice_ephemeris(Star &star, Values &v) {
    using rio::CONSOLE;
    rio::write_list(
        CONSOLE,
        {"podaj nazwe zbioru *.cat z elementami efemerydy       0 - podawanie z klawiatury"});
    rio::write_list(CONSOLE, {"zbior = "});
    rio::read_file_name(v.fileName, "0");

    if (rio::same_text(v.fileName, "0")) {
        ask_keyboard_elements(star.name, star.M0, star.P, star.q);
    } else {
        rio::connect(2, rio::view(v.fileName));
        // The name record is read once: its first 12 characters are the name.
        rio::read_fmt(2, NAME_RECORD, {star.name});
        // The data record follows: nine catalogue values this edition has no use for,
        // then P and M0.
        double skip[9] = {};
        rio::read_list(2, {skip[0], skip[1], skip[2], skip[3], skip[4], skip[5], skip[6], skip[7],
                           skip[8], star.P, star.M0});
        star.q = 0;
    }

    rio::write_list(1, {star.name});
    rio::write_list(1, {star.M0, star.P, star.q});
    rio::write_list(CONSOLE, {star.name});
    rio::write_list(CONSOLE, {star.M0, star.P, star.q});
}

} // namespace lite
