#include "has_period.h"
#include "recordio/recordio.h"

bool has_period(const double &P) {
    if (P != 0)
        return true;
    // before any ephemeris P is 0: no epoch can be formed
    rio::write_list(rio::CONSOLE, {"brak efemerydy: P = 0"});
    return false;
}
