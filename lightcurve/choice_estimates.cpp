/*
 * Turns brightness estimates typed at the console into magnitudes, using the star's comparison
 * magnitudes from "starcomp", and logs them on unit 1. The table must be found before any estimate
 * is asked for. A full date fixes the first time; the loop then converts one estimate, asks for
 * the next time of day and carries the running time forward. The table and the parts of the last
 * answer outlive the call.
 */
#include "choices.h"
#include "estimates.h"
#include "recordio/recordio.h"
#include <cstdint>

namespace {

constexpr rio::Format MAGNITUDES{"(15(F5.2,1X))"};
constexpr rio::Format MAGNITUDES_CONSOLE{"(1X,15(F5.2,1X))"}; // a blank for carriage control
constexpr rio::Format ESTIMATE_CONSOLE{"(1X,F13.5,1X,F5.2,1X,A60)"};
constexpr rio::Format ESTIMATE_LOG{"(F13.5,1X,F5.2,1X,A1,1X,I1,1X,A1,1X,I1,1X,A1,1X,A60)"};

// Kept from one estimate to the next and from one run to the next.
ComparisonTable table{};
std::int32_t index1 = 0;
std::int32_t index2 = 0;
// These are not cleared between estimates, so whatever a short answer leaves unset still holds the
// value from the estimate before.
rio::Text<1> letter1{' '}, vletter{' '}, letter2{' '};
std::int32_t step1 = 0, step2 = 0;

} // namespace

void choice_estimates(const Ephemeris &star, rio::Text<60> &comment) {
    using rio::CONSOLE;
    using rio::Handling;

    // The name "star" stands for no ephemeris loaded; the user is told to load one first.
    if (rio::same_text(star.name, "star")) {
        rio::write_list(CONSOLE, {"najpierw wprowadz plik *.cat z efemeryda gwiazdy"});
        return;
    }
    rio::write_list(CONSOLE, {"Przeliczanie ocen na mag. dla aktualnej gwiazdy", star.name});
    rio::write_list(CONSOLE, {"dane sa zapisywane w pliku oc.out"});
    rio::write_list(CONSOLE, {" w fomie: HJD, mag,ocena,komentarz"});
    rio::write_list(CONSOLE, {"Jasnosci gwiazd porownania szukam w pliku starcomp"});
    rio::write_list(CONSOLE, {"w formacie: Nazwa A B C itd, KO Aql 8.16 8.34 ...."});
    rio::write_list(CONSOLE, {});
    rio::write_list(CONSOLE, {"obserwacje dla ", star.name});
    rio::write_list(CONSOLE, {});

    rio::connect(4, "starcomp");
    // every run searches from the first record, also when unit 4 still has the file
    rio::rewind(4);
    std::int32_t found = starcomp_missing;
    search_starcomp(star, table, found);
    // Any other outcome ends the choice before a date is asked for.
    if (found != starcomp_found)
        return;
    rio::write_list(CONSOLE, {"jasnosci gwiazd porownania dla ", star.name});
    rio::write_list(CONSOLE, {"A     B     C     D     E ...."});
    // Fifteen magnitudes, one for each comparison letter from a to o.
    rio::write_fmt(CONSOLE, MAGNITUDES_CONSOLE,
                   {table[0], table[1], table[2], table[3], table[4], table[5], table[6], table[7],
                    table[8], table[9], table[10], table[11], table[12], table[13], table[14]});
    rio::write_list(1, {"jasnosci gwiazd porownania dla ", star.name});
    rio::write_list(1, {"A     B     C     D     E ...."});
    rio::write_fmt(1, MAGNITUDES,
                   {table[0], table[1], table[2], table[3], table[4], table[5], table[6], table[7],
                    table[8], table[9], table[10], table[11], table[12], table[13], table[14]});

    rio::write_list(CONSOLE, {"podaj rok mies dzien godz min sek 1 oceny (czas i DATA w UT )   "});
    rio::write_list(CONSOLE, {});
    std::int32_t year = 0, month = 0;
    double day = 0, hour = 0, minute = 0, second = 0;
    // Unlike the reads in the loop, this one is given no end handling.
    rio::read_list(CONSOLE, {year, month, day, hour, minute, second});
    double estimateTime = 0, previousHours = 0;
    // Sets both the time of the first estimate and previousHours, which next_estimate_time needs
    // later; the star's coordinates are used only here.
    first_estimate_time(year, month, day, hour, minute, second, star.RArad, star.DECrad,
                        estimateTime, previousHours);
    rio::write_list(1, {"HJD , mag, oceny, komentarz"});

    for (;;) {
        rio::write_list(CONSOLE, {"podaj ocene i komentarz ( do 60 znakow)  przyklAd:     "
                                  "a 2 v 4 b  ok"});
        rio::write_list(CONSOLE, {});
        // a bad answer is taken as far as it was read
        (void)rio::read_list(CONSOLE, {letter1, step1, vletter, step2, letter2, comment},
                             Handling::end);
        double magnitude = 0;
        std::int32_t status = estimate_ok;
        convert_estimate(table, letter1, step1, letter2, step2, index1, index2, magnitude, status);
        // An estimate that cannot be converted is not logged, but the dialogue still goes on to
        // the next time, so the user can continue the series.
        if (status == estimate_no_star) {
            rio::write_list(CONSOLE, {"ocena nie przeliczona: brak gwiazdy porownania a-o"});
        } else if (status == estimate_zero_sum) {
            rio::write_list(CONSOLE, {"ocena nie przeliczona: suma krokow rowna 0"});
        } else {
            rio::write_fmt(CONSOLE, ESTIMATE_CONSOLE, {estimateTime, magnitude});
            // The log keeps the letters and steps beside the magnitude, so the conversion can be
            // checked later; the console gets only the time and the magnitude.
            rio::write_fmt(
                1, ESTIMATE_LOG,
                {estimateTime, magnitude, letter1, step1, vletter, step2, letter2, comment});
        }

        rio::write_list(CONSOLE, {"podaj SAMA godz min sek  nast.oceny (UT) exit = koniec"});
        rio::write_list(CONSOLE, {});
        // The word "exit" offered by the prompt is not a number, so the read fails and the loop
        // ends here, at its one return.
        if (!rio::read_list(CONSOLE, {hour, minute, second}, Handling::end))
            return;
        // No date is asked for again: the new time is worked out from the previous estimateTime
        // and previousHours, so the estimates must be entered in order of time.
        next_estimate_time(hour, minute, second, estimateTime, previousHours);
    }
}
