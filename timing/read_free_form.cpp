/*
 * Appends pairs of time and brightness to the curve until read_list returns false, which still
 * counts as success; only a failed connection returns false, with a message.
 */
#include "read.h"
#include "recordio/recordio.h"

namespace timing {

namespace {
constexpr int UNIT = 10; // the unit of choice 10's light curve
} // namespace

bool read_free_form_curve(const std::string &path, Curve &c, std::string &message) {
    if (!rio::connect_existing(UNIT, path, "light curve")) {
        message = "cannot read " + path;
        return false;
    }
    double t = 0;
    float y = 0;
    while (rio::read_list(UNIT, {t, y}, rio::Handling::end)) {
        c.t.push_back(t);
        c.m.push_back(double(y));
    }
    rio::close_all();
    return true;
}

} // namespace timing
