/*
 * Runs the timing of a minimum as a console dialogue: it asks for the data file, an approximate
 * time and a half-width, then hands the base time, the curve and a status from step to step. The
 * solution is tried only if reading left the status at kwee_going, and the report is made whatever
 * the outcome.
 */
#include "KWEE.h"
#include "kwee_curve.h"

namespace {

constexpr rio::Format NAME{"(A)"};
constexpr rio::Format START{"(2F20.10)"};

// Static, so all calls share them and two calls must not overlap.
KweeCurve curve;
KweeGrid grid;

} // namespace

void KWEE(double &tmin, float &err, rio::Where from) {
    rio::Routine scope("KWEE", from);
    using rio::CONSOLE;

    rio::write_list(CONSOLE, {"UWAGA!! wynik nie pewny, ZAWSZE GO SPRAWDZ!"});
    rio::write_list(CONSOLE, {"PODAJ NAZWE ZBIORU DANYCH (kolumny: czas, jasnosci) "});
    rio::Text<10> fileName{};
    rio::read_file_name(NAME, fileName);
    rio::write_list(1, {"file=", fileName});
    rio::connect_old(10, rio::view(fileName));
    // every run reads the file from its first record, also the file of the last run
    rio::rewind(10);

    rio::write_list(CONSOLE, {"podaj przyblizone minimum i przedzial szukania"});
    rio::write_list(CONSOLE, {"(przedzial musi byc miejszy niz zakres danych): "});
    double T0 = 0;
    float W = 0;
    rio::read_list(CONSOLE, {T0, W});
    rio::write_fmt(CONSOLE, START, {T0, W});
    rio::write_fmt(1, START, {T0, W});

    double Tb = 0;
    float x0 = 0;
    kwee_base(T0, Tb, x0);
    err = 0;

    std::int32_t status = kwee_going;
    kwee_read_curve(Tb, x0, W, tmin, curve, status);
    float H0 = 0;
    KweePassValues last;
    if (status == kwee_going)
        kwee_solve(curve, Tb, x0, true, grid, tmin, err, H0, last, status);
    // An error set before a failed solution must not reach the report or the caller.
    if (status != kwee_found)
        err = 0;
    kwee_report(status, tmin, err);
}
