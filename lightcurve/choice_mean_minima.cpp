#include "choices.h"
#include "ephemeris/epoch_count.h"
#include "observation_table.h"
#include "phase_fold.h"
#include "recordio/aint.h"
#include "recordio/recordio.h"
#include <cstdint>

namespace {

constexpr rio::Format REPORT_LINE{"(F14.5,1X,I4,1X,F14.5,1X,F14.5,1X,F9.3,1X,F14.5)"};
constexpr rio::Format LIST_LINE{"(1X,F14.5,1X,F5.2,1X,F5.2,1X,F14.5)"};

// Keeps its contents after the run; no other choice reads it.
ObservationTable table;

} // namespace

void choice_mean_minima(const Ephemeris &star, rio::Text<14> &fileName) {
    using rio::CONSOLE;
    using rio::Handling;

    // every phase divides by the period
    if (star.P == 0) {
        rio::write_list(CONSOLE, {"brak efemerydy: P = 0"});
        return;
    }

    rio::write_list(CONSOLE, {"przeliczanie obserwacji na minimum srednie"});
    rio::write_list(CONSOLE, {"dane z pliku textowego: JD, Jasnosc"});
    rio::write_list(CONSOLE, {"podaj nazwe pliku:  "});
    rio::read_file_name(fileName, {});
    rio::connect(2, rio::view(fileName));

    // The reading ends at the end of the file or at a record that is not two numbers.
    double sum = 0;
    std::int32_t n = 0;
    std::int32_t JDmin = 30000000;
    std::int32_t JDmax = 0;
    while (n < OBS_CAPACITY &&
           rio::read_list(2, {table[n][OBS_TIME], table[n][OBS_BRIGHTNESS]}, Handling::end)) {
        double t = table[n][OBS_TIME];
        sum = sum + t;
        if (JDmin > t)
            JDmin = rio::INT32(t);
        if (JDmax < t)
            JDmax = rio::INT32(t);
        n = n + 1;
    }
    if (n == 0) {
        rio::write_list(CONSOLE, {"brak obserwacji w pliku"});
        return;
    }
    if (n == OBS_CAPACITY) {
        // the copies one cycle on take the other half of the table
        double t = 0, y = 0;
        if (rio::read_list(2, {t, y}, Handling::end)) {
            rio::write_list(CONSOLE, {"za duzo obserwacji: wczytano tylko pierwsze 2500"});
            rio::write_list(1, {"za duzo obserwacji: wczytano tylko pierwsze 2500"});
        }
    }

    double Tmean = sum / n;
    // the mean time and every observation need their place in the cycles; the fold
    // uses the linear form only
    double x = 0;
    if (!count_epochs(Tmean, star.M0, star.P, 0.0, x))
        return;
    for (std::int32_t i = 0; i < n; ++i)
        if (!count_epochs(table[i][OBS_TIME], star.M0, star.P, 0.0, x))
            return;
    double E = 0, Mcalc = 0;
    reference_minimum(Tmean, star.M0, star.P, E, Mcalc);

    rio::write_list(CONSOLE, {"sredni czas, n, JDmin, JDmax, srednie E i Mcalc"});
    rio::write_list(1, {"sredni czas, n, JDmin, JDmax, srednie E i Mcalc"});
    rio::write_fmt(CONSOLE, REPORT_LINE, {Tmean, n, JDmin, JDmax, E, Mcalc});
    rio::write_fmt(1, REPORT_LINE, {Tmean, n, JDmin, JDmax, E, Mcalc});

    fold_phases(Mcalc, star.P, n, table);

    rio::write_list(CONSOLE, {"jd-przel, jasnosc, faza "});
    rio::write_list(1, {"jd-przel, jasnosc, faza, j-org "});
    for (std::int32_t i = 0; i < 2 * n; ++i) {
        ObservationRow &row = table[i];
        row[OBS_CONVERTED] = row[OBS_PHASE] * star.P + Mcalc;
        rio::write_fmt(CONSOLE, LIST_LINE,
                       {row[OBS_CONVERTED], row[OBS_BRIGHTNESS], row[OBS_PHASE]});
        rio::write_fmt(1, LIST_LINE,
                       {row[OBS_CONVERTED], row[OBS_BRIGHTNESS], row[OBS_PHASE], row[OBS_TIME]});
    }
}
