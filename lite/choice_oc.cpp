// Choice 5: O-C of observed minima typed at the keyboard or read from an observation
// file of layout 0 (times only) or 1 (times and minimum types).
#include "ephemeris/has_period.h"
#include "ephemeris/layout_prompt.h"
#include "lite/choices.h"
#include "lite/reduce_minimum.h"
#include "recordio/recordio.h"

namespace lite {

namespace {

void from_keyboard(const Star &star, Values &v) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"podaj m-obs i jego typ (1 pri./2 sec./0 nie wiem /"});
    v.type = 0;
    // one read for both: a slash after Mobs leaves the type 0
    rio::write_list(CONSOLE, {"Mobs=   Typ=        "});
    rio::read_list(CONSOLE, {v.Mobs, v.type});
    bool formed = false;
    reduce_minimum(star, v.Mobs, v.type, true, v.E, v.Mcalc, v.oc, formed);
}

void from_file(const Star &star, Values &v) {
    // Only two layouts exist; any other would read nothing.
    if (!ask_layout({"jesli  plik tylko z CZAS  --> nacisnij 0",
                     "           jesli CZAS  i TYP_MINIMUM --> 1  "},
                    1, "nieznany typ pliku (tylko 0-1)", v.layout))
        return;
    rio::connect(3, rio::view(v.fileName));
    // The end of the file, or a record that cannot be read, ends the visit quietly.
    for (;;) {
        v.type = 0;
        const rio::Iostat read = v.layout == 1
                                     ? rio::read_list(3, {v.Mobs, v.type}, rio::Handling::end)
                                     : rio::read_list(3, {v.Mobs}, rio::Handling::end);
        if (read != rio::ok)
            return;
        bool formed = false;
        reduce_minimum(star, v.Mobs, v.type, false, v.E, v.Mcalc, v.oc, formed);
        if (!formed)
            return;
    }
}

} // namespace

void choice_oc(const Star &star, Values &v) {
    if (!has_period(star.P))
        return;
    rio::write_list(rio::CONSOLE, {"podaj zbior z Mobs  (0 - wpis. zklawiatury) "});
    rio::read_file_name(v.fileName, "0");
    if (rio::same_text(v.fileName, "0"))
        from_keyboard(star, v);
    else
        from_file(star, v);
}

} // namespace lite
