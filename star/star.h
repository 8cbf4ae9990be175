// The current star: its name, catalogue values and ephemeris (M0, P, q).
#pragma once
#include "recordio/text.h"
#include <string>

struct Ephemeris {
    rio::Text<14> name = rio::make_text<14>("star");
    rio::Text<14> nameWord1{}; // 14 zero bytes until an ephemeris file is loaded
    rio::Text<14> nameWord2{};
    double RAh = 0, RAm = 0, RAs = 0;    // right ascension: hours, minutes, seconds
    double DECd = 0, DECm = 0, DECs = 0; // declination: degrees, arc minutes, arc seconds
    double aux1 = 0, aux2 = 0, aux3 = 0; // catalogue values carried to the log unchanged
    double P = 0;                        // period, days
    double M0 = 0;                       // Julian Date of the minimum of epoch 0
    double q = 0;                        // quadratic term, days per epoch squared
    double RArad = 0, DECrad = 0;
};

// The ephemeris block in the results log: the name record, then the data record.
void write_ephemeris_block(const Ephemeris &star);
// The data record alone, in the columns an ephemeris file is read back from.
void write_ephemeris_data(const Ephemeris &star);

// An ephemeris file (*.cat) read as choice 1 reads it, for the programs beside eclipta: the
// name record, then eleven free-form numbers, of which the tenth is the period and the
// eleventh the minimum of epoch 0. False, with why, where it cannot be read so or its period
// is not positive; star is then left as it was.
bool read_ephemeris_file(const std::string &path, Ephemeris &star, std::string &why);
// The name record without its trailing blanks.
std::string star_name(const Ephemeris &star);
