// The linear correction of the ephemeris at the end of a file visit of choice 5.
#include "oc.h"
#include "recordio/recordio.h"

namespace {

const char *failure_text(const FitFailure &failure) {
    switch (failure) {
    case FitFailure::too_few:
        return "za malo minimow - brak poprawki";
    case FitFailure::one_epoch:
        return "minima z jednej epoki - brak poprawki";
    case FitFailure::equal_oc:
        return "wszystkie o-c rowne - brak poprawki";
    default:
        return "poprawki nie da sie wyznaczyc";
    }
}

} // namespace

void linear_correction(const FitSums &sums, Ephemeris &star) {
    using rio::CONSOLE;
    double dP = 0, dM0 = 0, r = 0;
    FitFailure failure = FitFailure::none;
    linear_fit(sums, dP, dM0, r, failure);
    rio::write_list(CONSOLE, {"liniowa poprawka efemerydy"});
    // a fit that cannot be formed is told instead of its values, and nothing is asked
    if (failure != FitFailure::none) {
        rio::write_list(CONSOLE, {std::string_view(failure_text(failure))});
        return;
    }
    rio::write_list(CONSOLE, {"delta p=", dP, "  delta m0=", dM0});
    rio::write_list(CONSOLE, {"wsp. korelacji=", float(r)});
    rio::write_list(CONSOLE, {"czy poprawi\xE6 efemeryde ? t/n "});
    rio::Text<1> answer = rio::make_text<1>(" ");
    rio::read_list(CONSOLE, {answer});
    // only a lower-case "t" accepts; "T" declines like any other answer
    if (answer[0] != 't')
        return;
    star.P = star.P + dP;
    star.M0 = star.M0 + dM0;
    rio::write_list(1, {"liniowa poprawka efemerydy"});
    rio::write_list(1, {"delta p=", dP, "  delta m0=", dM0});
    rio::write_list(1, {"wsp. korelacji=", float(r)});
    rio::write_list(1, {"nowy *.cat:"});
    rio::write_list(1, {});
    rio::write_list(1, {star.name});
    write_ephemeris_data(star);
}
