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

// What the first binary table holds for a light curve.
struct Table {
    long rows = 0;
    double ref = 0;                        // BJDREFI + BJDREFF
    bool no_refi = false, no_reff = false; // taken as 0
    std::string sys;                       // TIMESYS without trailing blanks
    std::vector<double> time, value, error, quality;
    bool errors = false, flagged = false; // the _ERR and QUALITY columns are there
};

// Reads the table at the current HDU; false with why when it cannot be read so.
bool read_table(fitsfile *f, const std::string &flux, Table &t, std::string &why) {
    int status = 0;
    fits_get_num_rows(f, &t.rows, &status);
    double refi = 0, reff = 0;
    if (!number_key(f, "BJDREFI", refi, t.no_refi, why) ||
        !number_key(f, "BJDREFF", reff, t.no_reff, why))
        return false;
    t.ref = refi + reff;
    char timesys[FLEN_VALUE] = "TDB";
    fits_read_key(f, TSTRING, "TIMESYS", timesys, nullptr, &status);
    t.sys = timesys;
    t.sys.erase(t.sys.find_last_not_of(' ') + 1);
    for (const std::string &name : {std::string("TIME"), flux}) {
        const Column read = column(f, name.c_str(), t.rows, name == "TIME" ? t.time : t.value, why);
        if (read == Column::missing)
            why = "no " + name + " column in the first binary table";
        if (read != Column::read)
            return false;
    }
    // the errors and the flags may be missing, but not unreadable
    const Column e = column(f, (flux + "_ERR").c_str(), t.rows, t.error, why);
    if (e == Column::unfit)
        return false;
    const Column q = column(f, "QUALITY", t.rows, t.quality, why);
    if (q == Column::unfit)
        return false;
    t.errors = e == Column::read;
    t.flagged = q == Column::read;
    if (!t.sys.empty() && !clean_name(t.sys)) {
        why = "TIMESYS '" + printable(t.sys) + "' is not the name of a time scale";
        return false;
    }
    return true;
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
    Table t;
    std::string why;
    const bool ok = read_table(f, flux, t, why);
    status = 0;
    fits_close_file(f, &status);
    if (!ok) {
        message = path + ": " + why;
        return false;
    }
    // without the reference day the times are offsets that only look like BJD
    if (t.no_refi || t.no_reff)
        note = path + ": no " +
               (t.no_refi && t.no_reff ? "BJDREFI or BJDREFF"
                : t.no_refi            ? "BJDREFI"
                                       : "BJDREFF") +
               " in the first binary table, taken as 0: the times are TIME as it stands";
    const auto good_row = [&](std::size_t k) {
        return std::isfinite(t.time[k]) && std::isfinite(t.value[k]) && t.value[k] > 0 &&
               !(t.flagged && t.quality[k] != 0) && !(t.errors && !(t.error[k] > 0));
    };
    std::vector<double> good;
    for (std::size_t k = 0; k < std::size_t(t.rows); ++k)
        if (good_row(k))
            good.push_back(t.value[k]);
    dropped = t.rows - long(good.size());
    if (good.empty()) {
        message = path + ": no row with a good time and flux";
        return false;
    }
    const double median = timing::upper_median(good);
    for (std::size_t k = 0; k < std::size_t(t.rows); ++k) {
        if (!good_row(k))
            continue;
        // the reference day and its fraction added before the offset, in that order
        c.t.push_back(t.ref + t.time[k]);
        c.m.push_back(-2.5 * std::log10(t.value[k] / median));
        if (t.errors)
            c.e.push_back(2.5 / std::log(10.0) * t.error[k] / t.value[k]);
    }
    c.scale = "BJD_" + (t.sys.empty() ? std::string("TDB") : t.sys);
    return true;
}

} // namespace minima
