// OMINUSC of the compact edition: start-up and the menu loop of eclipta-lite.
#include "lite/choices.h"
#include "lite/command_line.h"
#include "lite/star.h"
#include "recordio/charset.h"
#include "recordio/console.h"
#include "recordio/recordio.h"

namespace lite {

namespace {

void menu_head(const Star &star) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"########### aktualna gwiazda: ##############"});
    rio::rewind(2);
    rio::rewind(3);
    rio::write_list(CONSOLE, {star.name});
    rio::write_list(CONSOLE, {star.M0, star.P, star.q});
    rio::write_list(CONSOLE, {"########### menu ###########################"});
    rio::write_list(CONSOLE, {"1 - wprowadzenie efemerydy gwiazdy"});
    rio::write_list(CONSOLE, {"2 - przeliczanie  data --> JD"});
    rio::write_list(CONSOLE, {"3 - przeliczanie  JD -->data"});
    rio::write_list(CONSOLE, {"4 - liczenie Mcalc przy znaej epoce E"});
    rio::write_list(CONSOLE, {"5 - liczenie O-C  z Mobs "});
    rio::write_list(CONSOLE, {"6 - Wyliczanie minimow na przod (w JD)"});
    rio::write_list(CONSOLE, {"7 - Wyliczanie minimow na przod (daty)"});
    rio::write_list(CONSOLE, {});
    rio::write_list(CONSOLE, {"0 - koniec"});
    rio::write_list(CONSOLE, {});
    rio::write_list(CONSOLE, {"co wybierasz ?   :  "});
}

} // namespace

void OMINUSC(rio::Where from = rio::Where::current()) {
    rio::Routine scope("OMINUSC", from);
    rio::console::use_charset(rio::iso_8859_2); // of the dialogue's letter and every text kept
    // The whole state of the run.
    static Star star;
    static Values v;
    static std::int32_t choice = 0;

    // Units 2 and 3 share the results log until a choice needs them, so that the menu
    // head can always rewind them.
    // the run holds its log and keeps the one before it; a signal leaves it whole
    rio::end_on_signals();
    rio::connect_log(1, "oc.out", {.numbered_backup = true, .held = true});
    rio::connect(2, "oc.out");
    rio::connect(3, "oc.out");
    rio::set_text(star.name, "star");
    star.M0 = 0;
    star.P = 0;
    star.q = 0;

    for (;;) {
        menu_head(star);
        rio::read_list(rio::CONSOLE, {choice});
        // Twelve line ends move the menu off the screen, whatever was chosen.
        for (int i = 0; i < 12; ++i)
            rio::write_list(rio::CONSOLE, {});
        switch (choice) {
        case 1:
            choice_ephemeris(star, v);
            break;
        case 2:
            choice_date_to_jd(v);
            break;
        case 3:
            choice_jd_to_date(v);
            break;
        case 4:
            choice_mcalc(star, v);
            break;
        case 5:
            choice_oc(star, v);
            break;
        case 6:
            choice_minima_jd(star, v);
            break;
        case 7:
            choice_minima_dates(star, v);
            break;
        case 0:
            rio::close_all();
            return;
        default:
            break; // no such choice: the menu again, without a message
        }
    }
}

} // namespace lite

int main(int argc, char **argv) {
    lite::command_line(argc, argv);
    lite::OMINUSC();
    return 0;
}
