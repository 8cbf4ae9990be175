#include "read.h"
#include "recordio/recordio.h"
#include "star/star.h"
#include <cstdio>

namespace timing {

namespace {
constexpr int UNIT = 10; // the unit of choice 10's light curve
constexpr int CAT_UNIT = 2;
// the name record of an ephemeris file: its first 14 characters, whatever they are
constexpr rio::Format NAME_RECORD{"(12A)"};
} // namespace

bool read_free_form_curve(const std::string &path, Curve &c, std::string &message) {
    std::FILE *fp = std::fopen(path.c_str(), "rb");
    if (!fp) {
        message = "cannot read " + path;
        return false;
    }
    rio::connect_stream(UNIT, fp, "light curve");
    double t = 0;
    float y = 0;
    while (rio::read_list(UNIT, {t, y}, rio::Handling::end)) {
        c.t.push_back(t);
        c.m.push_back(double(y));
    }
    rio::close_all();
    return true;
}

bool read_ephemeris_file(const std::string &path, std::string &name, double &M0, double &P,
                         std::string &message) {
    std::FILE *fp = std::fopen(path.c_str(), "rb");
    if (!fp) {
        message = "cannot read " + path;
        return false;
    }
    rio::connect_stream(CAT_UNIT, fp, "ephemeris file");
    Ephemeris star;
    bool ok = rio::read_fmt(CAT_UNIT, NAME_RECORD, {star.name}, rio::Handling::end) &&
              rio::read_list(CAT_UNIT,
                             {star.RAh, star.RAm, star.RAs, star.DECd, star.DECm, star.DECs,
                              star.aux1, star.aux2, star.aux3, star.P, star.M0},
                             rio::Handling::end);
    rio::close_all();
    if (!ok || !(star.P > 0)) {
        message = path + " is not an ephemeris file: a name line, then eleven numbers ending in "
                         "the period and the minimum of epoch 0";
        return false;
    }
    name = std::string(rio::view(star.name));
    name.erase(name.find_last_not_of(' ') + 1);
    M0 = star.M0;
    P = star.P;
    return true;
}

} // namespace timing
