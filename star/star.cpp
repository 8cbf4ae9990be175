#include "star/star.h"
#include "recordio/recordio.h"

namespace {
// The data record of an ephemeris file as written: the nine star values, P, M0 and 0.5,
// 74 columns. Integer fields receive the doubles cut toward zero.
constexpr rio::Format EPHEMERIS_DATA{"(1X,I2,1X,I2,1X,F4.1,1X,I3,1X,I2,1X,F4.1,1X,F6.1,1X,F6.3,"
                                     "1X,F3.1,1X,F14.10,1X,F13.5,1X,F3.1)"};
} // namespace

void write_ephemeris_block(const Ephemeris &star) {
    rio::write_list(1, {star.name});
    write_ephemeris_data(star);
}

void write_ephemeris_data(const Ephemeris &star) {
    // The twelfth field lies after the eleventh number, so reading the block back ignores it.
    rio::write_fmt(1, EPHEMERIS_DATA,
                   {star.RAh, star.RAm, star.RAs, star.DECd, star.DECm, star.DECs, star.aux1,
                    star.aux2, star.aux3, star.P, star.M0, 0.5f});
}
