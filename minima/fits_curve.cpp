#include "fits_curve.h"
#include "timing/median.h"
#include <algorithm>
#include <cmath>
#include <fitsio.h>
#include <vector>

namespace minima {

namespace {

std::string fits_error(int status) {
    char text[FLEN_STATUS] = {};
    fits_get_errstatus(status, text);
    return text;
}

// A column as doubles, NaN where it is undefined; false when there is no such column.
bool column(fitsfile *f, const char *name, long rows, std::vector<double> &out, int &status) {
    int number = 0;
    if (fits_get_colnum(f, CASEINSEN, const_cast<char *>(name), &number, &status)) {
        status = 0;
        return false;
    }
    out.assign(std::size_t(rows), 0.0);
    double nan = NAN;
    int any = 0;
    fits_read_col(f, TDOUBLE, number, 1, 1, rows, &nan, out.data(), &any, &status);
    return status == 0;
}

} // namespace

bool read_fits_curve(const std::string &path, const std::string &flux, timing::Curve &c,
                     long &dropped, std::string &message) {
    fitsfile *f = nullptr;
    int status = 0;
    // the file name as it is: no extended-name syntax of CFITSIO
    if (fits_open_diskfile(&f, path.c_str(), READONLY, &status)) {
        message = path + ": " + fits_error(status);
        return false;
    }
    int type = 0;
    for (int hdu = 2; fits_movabs_hdu(f, hdu, &type, &status) == 0; ++hdu)
        if (type == BINARY_TBL)
            break;
    if (status || type != BINARY_TBL) {
        message = path + ": no binary table";
        status = 0;
        fits_close_file(f, &status);
        return false;
    }
    long rows = 0;
    fits_get_num_rows(f, &rows, &status);
    double refi = 0, reff = 0;
    char timesys[FLEN_VALUE] = "TDB";
    int s = 0;
    fits_read_key(f, TDOUBLE, "BJDREFI", &refi, nullptr, &s);
    s = 0;
    fits_read_key(f, TDOUBLE, "BJDREFF", &reff, nullptr, &s);
    s = 0;
    fits_read_key(f, TSTRING, "TIMESYS", timesys, nullptr, &s);
    std::vector<double> time, value, error, quality;
    std::string error_name = flux + "_ERR";
    if (!column(f, "TIME", rows, time, status) || !column(f, flux.c_str(), rows, value, status)) {
        message = path + ": no TIME or " + flux + " column in the first binary table";
        status = 0;
        fits_close_file(f, &status);
        return false;
    }
    bool errors = column(f, error_name.c_str(), rows, error, status);
    bool flagged = column(f, "QUALITY", rows, quality, status);
    fits_close_file(f, &status);

    std::vector<double> good;
    dropped = 0;
    for (long i = 0; i < rows; ++i) {
        std::size_t k = std::size_t(i);
        if (!std::isfinite(time[k]) || !std::isfinite(value[k]) || !(value[k] > 0) ||
            (flagged && quality[k] != 0) || (errors && !(error[k] > 0))) {
            ++dropped;
            continue;
        }
        good.push_back(value[k]);
    }
    if (good.empty()) {
        message = path + ": no row with a good time and flux";
        return false;
    }
    const double median = timing::upper_median(good);
    for (long i = 0; i < rows; ++i) {
        std::size_t k = std::size_t(i);
        if (!std::isfinite(time[k]) || !std::isfinite(value[k]) || !(value[k] > 0) ||
            (flagged && quality[k] != 0) || (errors && !(error[k] > 0)))
            continue;
        // the reference day and its fraction added before the offset, in that order
        c.t.push_back((refi + reff) + time[k]);
        c.m.push_back(-2.5 * std::log10(value[k] / median));
        if (errors)
            c.e.push_back(2.5 / std::log(10.0) * error[k] / value[k]);
    }
    std::string sys(timesys);
    sys.erase(sys.find_last_not_of(' ') + 1);
    c.scale = "BJD_" + (sys.empty() ? std::string("TDB") : sys);
    return true;
}

} // namespace minima
