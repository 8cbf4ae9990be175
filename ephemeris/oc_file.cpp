// Choice 5, file source: every minimum of an observation file, then the fit.
#include "layout_prompt.h"
#include "oc.h"
#include "recordio/recordio.h"

void oc_file(Ephemeris &star, const rio::Text<14> &fileName) {
    double layout = 0;
    // checked before the file is connected: an unknown layout touches no file
    if (!ask_layout({"typ pliku 0- tylko CZAS ", "          1- CZAS  i TYP_MINIMUM ",
                     "          2- plik min*.* z bazy TAKR",
                     "          3- plik o-c*.* z bazy TAKR"},
                    LAST_LAYOUT, "nieznany typ pliku (tylko 0-3)", layout))
        return;
    rio::connect(3, rio::view(fileName));
    skip_headers(layout);

    // the file is streamed: one record at a time, nothing kept but the sums
    FitSums sums;
    double Mobs = 0, type = 0;
    for (;;) {
        Reading result = Reading::end;
        read_observation(layout, Mobs, type, result);
        if (result == Reading::end)
            break;
        if (result == Reading::passed_over)
            continue;
        sums.n = sums.n + 1;
        bool formed = false;
        reduce_minimum(star, Mobs, type, Source::file, sums, formed);
        // a minimum the ephemeris cannot number ends the visit, without count or fit
        if (!formed)
            return;
    }
    rio::write_list(1, {"ilosc minimow=", sums.n});
    linear_correction(sums, star);
}
