/*
 * Turns the tab-separated table at CASES_PATH into rows of text fields, and one such row into the
 * star and site that a conversion takes.
 */
#include "cases.h"
#include "sky/angles.h"
#include <fstream>
#include <sstream>

namespace cases {

std::vector<std::string> fields(const std::string &line) {
    std::vector<std::string> f;
    std::stringstream s(line);
    std::string x;
    while (std::getline(s, x, '\t'))
        f.push_back(x);
    return f;
}

std::vector<std::vector<std::string>> rows() {
    std::ifstream in(CASES_PATH);
    std::vector<std::vector<std::string>> all;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line))
        all.push_back(fields(line));
    return all;
}

bool setup(const std::vector<std::string> &f, sky::Setup &s) {
    // The size is tested first, as the code below reads up to f[10].
    if (f.size() < 11 || !sky::parse_right_ascension(f[2], s.star.ra) ||
        !sky::parse_declination(f[3], s.star.dec))
        return false;
    sky::set_proper_motion(s.star, std::stod(f[4]), std::stod(f[5]));
    // Milliarcseconds to arcseconds: 546.98 becomes 0.54698.
    s.star.parallax = std::stod(f[6]) / 1000;
    sky::set_epoch(s.star, std::stod(f[7]));
    s.legacy = {s.star.ra, s.star.dec};
    // With "-" s.site stays as the caller passed it.
    return f[8] == "-" ||
           sky::make_site(std::stod(f[8]), std::stod(f[9]), std::stod(f[10]), s.site);
}

} // namespace cases
