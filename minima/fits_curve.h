// Space light curves in FITS files (TESS, Kepler): the first binary table's times and
// fluxes as magnitudes.
#pragma once
#include "timing/curve.h"
#include <string>

namespace minima {

// True when the file is a regular file that starts as a FITS file does.
bool looks_like_fits(const std::string &path);

// Reads TIME, BJDREFI + BJDREFF and TIMESYS of the first binary table, and the flux column
// (PDCSAP_FLUX, or the one named) with its _ERR column where there is one, as magnitudes
// -2.5 log10(flux / median flux). Rows with a non-zero QUALITY, or a time or flux that is
// not a number, are left out and counted in dropped. Times are TIME + BJDREFI + BJDREFF,
// in the scale "BJD_" + TIMESYS; a missing BJDREFI or BJDREFF is taken as 0 and told in
// note. False with a message when the file cannot be read so (a column that is not one
// number a row, a reference that is not a number, a TIMESYS that is no name), or when the
// program was built without CFITSIO.
bool read_fits_curve(const std::string &path, const std::string &flux, timing::Curve &c,
                     long &dropped, std::string &note, std::string &message);

} // namespace minima
