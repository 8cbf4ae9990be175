#include "lite/has_period.h"
#include "recordio/recordio.h"

namespace lite {

bool has_period(const Star &star) {
    if (star.P != 0)
        return true;
    // before any ephemeris P is 0: no epoch can be formed
    rio::write_list(rio::CONSOLE, {"brak efemerydy: P = 0"});
    return false;
}

} // namespace lite
