#include "fits_curve.h"
#include "names.h"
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

enum class Column { missing, read, unfit };

// A column of one number a row as doubles, NaN where it is undefined; unfit, with why, when
// it holds text or several values a row or cannot be read (a file cut short).
Column column(fitsfile *f, const char *name, long rows, std::vector<double> &out,
              std::string &why) {
    int status = 0, number = 0, type = 0;
    long repeat = 0, width = 0;
    if (fits_get_colnum(f, CASEINSEN, const_cast<char *>(name), &number, &status))
        return Column::missing;
    fits_get_coltype(f, number, &type, &repeat, &width, &status);
    if (status || type == TSTRING || type == TLOGICAL || type == TCOMPLEX || type == TDBLCOMPLEX ||
        type < 0 || repeat != 1) {
        why = std::string("the ") + name + " column does not hold one number a row";
        return Column::unfit;
    }
    out.assign(std::size_t(rows), 0.0);
    double nan = NAN;
    int any = 0;
    if (fits_read_col(f, TDOUBLE, number, 1, 1, rows, &nan, out.data(), &any, &status)) {
        why = std::string("the ") + name + " column cannot be read: " + fits_error(status);
        return Column::unfit;
    }
    return Column::read;
}

// A keyword's number: false, with why, when it is there but not a number; missing set
// when it is not there, value then left as it was.
bool number_key(fitsfile *f, const char *key, double &value, bool &missing, std::string &why) {
    int status = 0;
    missing = false;
    if (fits_read_key(f, TDOUBLE, key, &value, nullptr, &status) == 0)
        return true;
    if (status == KEY_NO_EXIST) {
        missing = true;
        return true;
    }
    why = std::string(key) + " is not a number";
    return false;
}

} // namespace

bool read_fits_curve(const std::string &path, const std::string &flux, timing::Curve &c,
                     long &dropped, std::string &note, std::string &message) {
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
    bool no_refi = false, no_reff = false;
    char timesys[FLEN_VALUE] = "TDB";
    std::vector<double> time, value, error, quality;
    std::string error_name = flux + "_ERR", why;
    Column t_read = Column::missing, f_read = Column::missing, e_read = Column::missing,
           q_read = Column::missing;
    bool ok = number_key(f, "BJDREFI", refi, no_refi, why) &&
              number_key(f, "BJDREFF", reff, no_reff, why);
    if (ok) {
        int s = 0;
        fits_read_key(f, TSTRING, "TIMESYS", timesys, nullptr, &s);
        t_read = column(f, "TIME", rows, time, why);
        if (t_read == Column::missing)
            why = "no TIME column in the first binary table";
        if (t_read == Column::read)
            f_read = column(f, flux.c_str(), rows, value, why);
        if (t_read == Column::read && f_read == Column::missing)
            why = "no " + flux + " column in the first binary table";
        // the errors and the flags may be missing, but not unreadable
        if (f_read == Column::read)
            e_read = column(f, error_name.c_str(), rows, error, why);
        if (f_read == Column::read && e_read != Column::unfit)
            q_read = column(f, "QUALITY", rows, quality, why);
        ok = f_read == Column::read && e_read != Column::unfit && q_read != Column::unfit;
    }
    status = 0;
    fits_close_file(f, &status);
    std::string sys(timesys);
    sys.erase(sys.find_last_not_of(' ') + 1);
    if (ok && !sys.empty() && !clean_name(sys)) {
        why = "TIMESYS '" + printable(sys) + "' is not the name of a time scale";
        ok = false;
    }
    if (!ok) {
        message = path + ": " + why;
        return false;
    }
    // without the reference day the times are offsets that only look like BJD
    if (no_refi || no_reff)
        note = path + ": no " +
               (no_refi && no_reff ? "BJDREFI or BJDREFF"
                : no_refi          ? "BJDREFI"
                                   : "BJDREFF") +
               " in the first binary table, taken as 0: the times are TIME as it stands";
    const bool errors = e_read == Column::read, flagged = q_read == Column::read;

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
    c.scale = "BJD_" + (sys.empty() ? std::string("TDB") : sys);
    return true;
}

} // namespace minima
