#include "fits_curve.h"
#include <fstream>

namespace minima {

bool looks_like_fits(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    char head[9] = {};
    in.read(head, 9);
    return in.gcount() == 9 && std::string(head, 9) == "SIMPLE  =";
}

} // namespace minima
