// Choice 5: O-C of observed minima, from the keyboard or from an observation file.
#include "choices.h"
#include "has_period.h"
#include "oc.h"
#include "recordio/recordio.h"

void choice_oc(Ephemeris &star, double &Mlast, rio::Text<14> &fileName) {
    if (!has_period(star.P))
        return;
    rio::write_list(rio::CONSOLE, {"podaj zbior z Mobs  (0 - wpis. zklawiatury) "});
    rio::read_file_name(fileName, "0");
    if (rio::same_text(fileName, "0"))
        oc_keyboard(star, Mlast);
    else
        oc_file(star, fileName);
}
