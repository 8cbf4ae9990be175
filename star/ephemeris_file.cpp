/*
 * Reads an ephemeris file into a scratch Ephemeris that replaces the caller's once the checks
 * pass, and trims star names.
 */
#include "recordio/recordio.h"
#include "star/name_record.h"
#include "star/star.h"

namespace {
constexpr int UNIT = 2; // the unit choice 1 reads its ephemeris file on
} // namespace

bool read_ephemeris_file(const std::string &path, Ephemeris &star, std::string &why) {
    if (!rio::connect_existing(UNIT, path, "ephemeris file")) {
        why = "cannot read " + path;
        return false;
    }
    Ephemeris read;
    bool ok = rio::read_fmt(UNIT, NAME_RECORD, {read.name}, rio::Handling::end) &&
              rio::read_list(UNIT,
                             {read.RAh, read.RAm, read.RAs, read.DECd, read.DECm, read.DECs,
                              read.aux1, read.aux2, read.aux3, read.P, read.M0},
                             rio::Handling::end);
    rio::close_all();
    // Written as !(P > 0) so that a NaN period is refused too.
    if (!ok || !(read.P > 0)) {
        why = path + " is not an ephemeris file: a name record, then eleven numbers ending in "
                     "the period and the minimum of epoch 0";
        return false;
    }
    // The whole struct is replaced, so q, the name words, RArad and DECrad return to their
    // defaults.
    star = read;
    return true;
}

std::string star_name(const Ephemeris &star) {
    std::string name(rio::view(star.name));
    // For an all-blank name npos + 1 wraps to 0 and everything is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}
