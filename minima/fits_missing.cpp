/*
 * Stands in for the FITS reader in a build without CFITSIO: each call fails with a message.
 */
#include "fits_curve.h"

namespace minima {

bool read_fits_curve(const std::string &path, const std::string &, timing::Curve &, long &,
                     std::string &, std::string &message) {
    message = path + ": this eclipta-minima was built without CFITSIO and reads no FITS files "
                     "(Debian: libcfitsio-dev)";
    return false;
}

} // namespace minima
