// The observation files of choice 5, read by choice 5's own reader of the four layouts.
#include "ephemeris/oc.h"
#include "recordio/recordio.h"
#include "sources.h"
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ocfit {

namespace {
// read_observation is given no unit, so this has to be the one it reads; records_read(UNIT) then
// gives the record it stopped at.
constexpr int UNIT = 3;
}

// Minima are appended to out as they are read.
bool read_observation_file(const std::string &path, int layout, int source, Minima &out,
                           std::vector<std::string> &notes) {
    if (!rio::connect_existing(UNIT, path, path)) {
        notes.push_back("cannot read " + path);
        return false;
    }
    bool ok = true;
    for (int k = 0; k < header_records(layout); ++k)
        if (!rio::read_list(UNIT, {}, rio::Handling::end)) {
            notes.push_back(path + ": ends among its header records");
            ok = false;
            break;
        }
    double Mobs = 0, type = 0;
    Reading r = Reading::minimum;
    while (ok) {
        read_observation(double(layout), Mobs, type, r);
        if (r == Reading::end)
            break;
        if (r == Reading::passed_over) {
            notes.push_back(path + ":" + std::to_string(rio::records_read(UNIT)) +
                            ": not a record of layout 2, passed over");
            continue;
        }
        Minimum m;
        m.time = Mobs;
        // Anything but exactly 1 or 2 becomes 0, which add_minimum compares as a primary.
        m.type = type == 1 ? 1 : type == 2 ? 2 : 0;
        m.source = source;
        m.line = int(rio::records_read(UNIT));
        // The source index matters here: equal times within this file are all kept, while one
        // already held from another source is dropped and counted in out.repeated.
        add_minimum(out, m);
    }
    // Reached after a short header too, so the unit is free for the next file.
    rio::close_all();
    return ok;
}

// The first line that is not blank decides: "2455000.5" gives 0, "2455000.5 2" gives 1, and
// "2455000.5 0.001" or a third field gives -1. A file without such a line gives 0.
int guess_layout(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string a, b, c;
        s >> a >> b >> c;
        if (a.empty())
            continue;
        char *end = nullptr;
        std::strtod(a.c_str(), &end);
        if (*end != '\0')
            return -1;
        if (b.empty())
            return 0;
        return c.empty() && (b == "0" || b == "1" || b == "2") ? 1 : -1;
    }
    return 0;
}

} // namespace ocfit
