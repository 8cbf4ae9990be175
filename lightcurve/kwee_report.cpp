/*
 * Writes the outcome of a run to the console and, in the same words, to unit 1. The status selects
 * a line of explanation where one exists; err then decides separately between the two final
 * reports, so a failed run can give both a reason and the not-found lines.
 */
#include "kwee_curve.h"
#include "recordio/recordio.h"
#include <string_view>

namespace {

// Why the run ended without a minimum; empty when the passes simply ran out.
std::string_view reason(const std::int32_t &status) {
    switch (status) {
    case kwee_too_few:
        return "za malo punktow w przedziale szukania (mniej niz 2)";
    case kwee_too_many:
        return "za duzo punktow w przedziale szukania (wiecej niz 500)";
    case kwee_not_rising:
        return "czasy punktow w przedziale nie rosna";
    case kwee_grid_too_long:
        return "siatka interpolacji dluzsza niz 500 punktow";
    case kwee_grid_outside:
        return "punkt siatki poza zakresem danych";
    case kwee_sums_overflow:
        return "sumy kwadratow poza zakresem pojedynczej precyzji";
    case kwee_no_parabola:
        return "parabola nie do wyznaczenia w pojedynczej precyzji";
    // kwee_found and kwee_going both end here, the latter meaning that no pass failed but none
    // succeeded.
    default:
        return {};
    }
}

} // namespace

void kwee_report(const std::int32_t &status, const double &tmin, const float &err) {
    using rio::CONSOLE;
    const std::string_view why = reason(status);
    if (!why.empty()) {
        rio::write_list(CONSOLE, {why});
        rio::write_list(1, {why});
    }
    // Zero error is the mark of no minimum, whatever the status, so a run that used up its passes
    // is reported here too. The tmin printed is then not an accepted minimum.
    if (err == 0) {
        rio::write_list(CONSOLE, {"minimum= ", tmin, "+/-", err});
        rio::write_list(CONSOLE, {"minimum nie znaleziono,"});
        rio::write_list(CONSOLE, {"sprobuj inna wartosc pocztkowa"});
        rio::write_list(1, {"minimum= ", tmin, "+/-", err});
        rio::write_list(1, {"minimum nie znaleziono,"});
        rio::write_list(1, {"sprobuj inna wartosc pocztkowa"});
        return;
    }
    rio::write_list(CONSOLE, {"minimum= ", tmin, "+/-", err});
    rio::write_list(1, {"minimum= ", tmin, "+/-", err});
}
