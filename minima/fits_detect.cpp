#include "fits_curve.h"
#include <filesystem>
#include <fstream>

namespace minima {

bool looks_like_fits(const std::string &path) {
    // a pipe is read once only: its first bytes taken here would be lost to the reader
    // after, and CFITSIO cannot read a FITS file from one anyway
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    char head[9] = {};
    in.read(head, 9);
    return in.gcount() == 9 && std::string(head, 9) == "SIMPLE  =";
}

} // namespace minima
