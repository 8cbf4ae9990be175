// The main routine of eclipta: start-up, then the menu loop until choice 0.
#include "choices.h"
#include "command_line.h"
#include "ephemeris/choices.h"
#include "lightcurve/choices.h"
#include "menu.h"
#include "recordio/charset.h"
#include "recordio/console.h"
#include "recordio/recordio.h"
#include "star/choices.h"
#include "timescale/choices.h"
#include <cstdint>

namespace {

// The state of the run, in static storage for its whole length.
constinit Ephemeris star;
double Mlast = 0;         // the last time of minimum, shared by choices 5, 8 and 10
float kweeError = 0;      // the mean error of choice 10's last minimum
rio::Text<14> fileName{}; // shared by choices 1, 5 and 9
rio::Text<60> comment{};  // shared by choices 11 and 12
std::int32_t choice = 0;  // a null answer at the menu keeps the last choice

} // namespace

void OMINUSC() {
    rio::Routine scope("OMINUSC", rio::Where::current());
    rio::console::use_charset(rio::iso_8859_2); // of the dialogue's letter and every text kept
    // the run holds its log and keeps the one before it; a signal leaves it whole
    rio::end_on_signals();
    rio::connect_log(1, "oc.out", {.numbered_backup = true, .held = true});
    rio::connect(2, "oc.out");
    rio::connect(3, "oc.out");
    rio::write_list(rio::CONSOLE,
                    {"PROGRAM O-C VER.7            wyniki zapisywane sa w   pliku: oc.out"});
    rio::write_list(rio::CONSOLE, {"      "});
    for (;;) {
        menu_head(star, choice);
        switch (choice) {
        case 1:
            choice_ephemeris(star, fileName);
            break;
        case 2:
            choice_date_to_jd();
            break;
        case 3:
            choice_jd_to_date();
            break;
        case 4:
            choice_mcalc(star);
            break;
        case 5:
            choice_oc(star, Mlast, fileName);
            break;
        case 6:
            choice_minima_jd(star);
            break;
        case 7:
            choice_minima_dates(star);
            break;
        case 8:
            choice_jd_to_hjd(star, Mlast);
            break;
        case 9:
            choice_mean_minima(star, fileName);
            break;
        case 10:
            choice_kwee(Mlast, kweeError);
            break;
        case 11:
            choice_comment(comment);
            break;
        case 12:
            choice_estimates(star, comment);
            break;
        case 0:
            rio::close_all();
            return;
        default:
            break; // no such choice: the menu again
        }
    }
}

int main(int argc, char **argv) {
    command_line(argc, argv);
    OMINUSC();
    return 0;
}
