/*
 * Brings a light curve into two forms, KWEE's windowed table and the whole curve for the symmetric
 * fit, and later writes out what both methods found. kvw_read comes first; its curves and status
 * feed the solving steps, whose KvwResult goes to kvw_lines for the labelled text and to write_kvw
 * for the tables and the gnuplot script. Either method may fail without the other, so both writers
 * test r.kwee() and r.fitted separately. In the tables and the script, times are mostly days after
 * the base day r.Tb.
 */
#include "kvw.h"
#include "curve.h"
#include "numbers.h"
#include "recordio/general_edit.h"
#include "recordio/recordio.h"
#include "timing/read.h"
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

namespace plot {

namespace {

constexpr int UNIT = 10; // KWEE's unit

// A value in the free-form general form, without its blanks.
std::string general(double x, bool single) {
    char buf[32];
    int w = rio::edit_general(x, single, buf);
    std::string s(buf, std::size_t(w));
    std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    // substr would throw on a start of npos, so an all-blank field is given as 0.
    return a == std::string::npos ? "0" : s.substr(a, b - a + 1);
}

} // namespace

bool kvw_read(const std::string &path, const double &T0, const float &W, KweeCurve &curve,
              double &Tb, float &x0, std::string &message, std::string &note, timing::Curve &all,
              std::int32_t &read_status) {
    CurveLines lines;
    if (!numeric_lines(path, lines, message))
        return false;
    // This replaces whatever the caller had in note; the remark on far points below is joined to
    // it with "; ".
    note = skipped_note(lines);
    {
        // Both methods start from the same kept lines, so a line passed over is missing from both.
        std::istringstream kept(lines.text);
        std::vector<timing::LineNote> headers, damaged;
        all = timing::read_text_curve(kept, headers, damaged);
        all.e.clear();
        timing::tidy(all);
        // the symmetric fit reads the curve as eclipta-minima does; KWEE keeps its own reading
        if (const int far = timing::screen(all).far; far > 0)
            note += (note.empty() ? "" : "; ") + std::to_string(far) +
                    (far == 1 ? " point" : " points") +
                    " more than 10 mag from the curve's median left out of the symmetric fit";
    }
    // the lines kept, in a file of their own for the record layer
    int fd = memfd_create("curve", MFD_CLOEXEC);
    // A short write counts as a failure like -1 does, since a curve cut off in the middle would
    // still read as a valid one. An empty text writes 0 of 0 bytes and goes on.
    if (fd < 0 || write(fd, lines.text.data(), lines.text.size()) != ssize_t(lines.text.size())) {
        if (fd >= 0)
            close(fd);
        message = "cannot hold the light curve of " + path + " in memory";
        return false;
    }
    // The record layer takes a name up to its first blank and of 51 characters at most:
    // the descriptor's name stands for any path.
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    // Opening /proc/self/fd/N gives a new file position at the start, so fd need not be rewound
    // after the write. The name works only while fd is open, which is why close waits until the
    // curve has been read.
    rio::connect_old(UNIT, name);
    kwee_base(T0, Tb, x0);
    double t = 0;
    // The outcome of KWEE's reading goes back in read_status, not in the return value: a window
    // with too many points still returns true, and the symmetric fit can go ahead.
    read_status = kwee_going;
    kwee_read_curve(Tb, x0, W, t, curve, read_status);
    close(fd);
    return true;
}

// The same six labels come out in the same order whatever failed, with "-" for a missing value and
// 0 for n, so a reader can rely on them.
std::string kvw_lines(const KvwResult &r) {
    std::string s = r.kwee() ? "minimum " + general(r.tmin, false) + "\nkvw error " +
                                   general(r.err, true) + "\n"
                             : "minimum -\nkvw error -\n";
    if (r.fitted)
        s += "time " + fixed(r.fit.time, 7) + "\nerror " + fixed(r.fit.error, 7) + "\nflags " +
             timing::flag_words(r.fit.flags) + "\nn " + std::to_string(r.fit.n) + "\n";
    else
        s += "time -\nerror -\nflags -\nn 0\n";
    return s;
}

void write_kvw(const KweeCurve &curve, const timing::Curve &all, const KvwResult &r,
               const std::string &name, const Output &o, Written &w) {
    std::string stem = file_stem(name);
    const KweePassValues &p = r.last;
    const bool kwee = r.kwee();
    // The axes show time less this base: a point at 2450000.25 with base 2450000 is plotted at
    // 0.25. curve.X is already on that scale, while all.t and the fit's time are full days and
    // have the base subtracted.
    double base = r.Tb;

    // the window's points: KWEE's, or all of them where its table gives out
    std::string points = "time,days_after_base,brightness_mag\n";
    int shown = 0;
    if (r.status != kwee_too_many) {
        // X is widened to double before the base is added; near day 2450000 single precision moves
        // in steps of 0.25 d and would lose the time of day.
        for (std::int32_t k = 0; k < curve.NTOT; ++k)
            points += fixed(base + double(curve.X[std::size_t(k)]), 7) + "," +
                      fixed(curve.X[std::size_t(k)], 7) + "," + fixed(curve.Y[std::size_t(k)], 4) +
                      "\n";
        shown = curve.NTOT;
    } else {
        // The limits are strict, so a point exactly W from T0 is left out. The columns must match
        // those of the branch above, as the script reads them by position.
        for (std::size_t k = 0; k < all.t.size(); ++k)
            if (std::fabs(all.t[k] - r.T0) < double(r.W)) {
                points += fixed(all.t[k], 7) + "," + fixed(all.t[k] - base, 7) + "," +
                          fixed(all.m[k], 4) + "\n";
                ++shown;
            }
    }
    // the three sums of the parabola pass
    std::string sums = "centre_days_after_base,S_mag2\n";
    if (kwee) {
        // The sums are not numbered in order of time: S3 belongs to the centre Tm, S1 to the
        // middle x0 and S2 to Tp.
        sums += fixed(p.Tm, 7) + "," + fixed(p.S3, 8) + "\n";
        sums += fixed(p.x0, 7) + "," + fixed(p.S1, 8) + "\n";
        sums += fixed(p.Tp, 7) + "," + fixed(p.S2, 8) + "\n";
    }
    // A "-" holds the place of a value KWEE did not give, so the row keeps the 14 columns of its
    // heading. The scatter and the number of points do not depend on KWEE's success and are
    // written as they are.
    auto kvw_value = [kwee](const std::string &v) { return kwee ? v : std::string("-"); };
    std::string result =
        "minimum,kvw_error_days,revised_error_days,sigma_f_mag,sigma_f_from,points,"
        "A,B,C,H_days,time,error_days,flags,n\n";
    result += kvw_value(fixed(r.tmin, 8)) + "," + kvw_value(fixed(r.err, 9)) + "," +
              kvw_value(fixed(r.revised, 9)) + "," + fixed(r.sigma_f, 5) + "," +
              (r.sigma_given ? "rms" : "point-to-point") + "," + std::to_string(shown) + "," +
              kvw_value(fixed(p.A, 4)) + "," + kvw_value(fixed(p.B, 4)) + "," +
              kvw_value(fixed(p.C, 4)) + "," + kvw_value(fixed(p.H, 7)) + "," +
              (r.fitted ? fixed(r.fit.time, 8) : "-") + "," +
              (r.fitted ? fixed(r.fit.error, 9) : "-") + "," +
              timing::flag_words(r.fitted ? r.fit.flags : 0) + "," +
              std::to_string(r.fitted ? r.fit.n : 0) + "\n";

    std::string table = out_path(o, stem, "kvw", "csv");
    std::string sum_table = out_path(o, stem, "kvw-s", "csv");
    std::string result_table = out_path(o, stem, "kvw-result", "csv");
    std::string script = out_path(o, stem, "kvw", "gp");
    std::string picture = base_name(out_path(o, stem, "kvw", o.format));
    // The script names the sums and the fit's model as data files, so they are written before draw
    // is given the script; the result table is not used by the picture.
    w.file(sum_table, sums);
    w.file(result_table, result);
    // the symmetric fit's model across its window
    std::string fit_table = out_path(o, stem, "kvw-fit", "csv");
    // Without a fit the file holds just this heading, but it is still written because the script
    // refers to it.
    std::string model = "days_after_base,model_mag\n";
    if (r.fitted)
        for (int k = 0; k <= 200; ++k) {
            // The 201 samples run from fit.w before the fit's time to fit.w after it: k = 0 gives
            // the factor -1, k = 100 gives 0, k = 200 gives 1. The 2.0 keeps the division from
            // being done in integers.
            double t = r.fit.time + r.fit.w * (2.0 * k / 200 - 1);
            model += fixed(t - base, 7) + "," + fixed(r.fit.fit.model(t), 5) + "\n";
        }
    w.file(fit_table, model);
    // the honest time and error, or KWEE's when the fit failed
    const double ftime = (r.fitted ? r.fit.time : r.tmin) - base;
    // Zero draws the minimum without a visible bar; KWEE's own error is shown separately in the
    // inset.
    const double ferr = r.fitted ? r.fit.error : 0;

    double vertex = r.tmin - base;
    // brightness at the minimum: the fitted model's, else on the line between the points
    // around KWEE's time
    double mmin = r.fitted ? r.fit.fit.model(r.fit.time) : curve.Y[0];
    // Runs only without a fit. The value is that of point k plus its slope D times the time since
    // it: 11.0 mag at 0.10, slope 20 and vertex 0.12 give 11.4. The bound k + 1 keeps the last
    // point from being read past. A vertex outside the points matches no interval and leaves the
    // first point's brightness.
    for (std::int32_t k = 0; !r.fitted && k + 1 < curve.NTOT; ++k)
        if (curve.X[std::size_t(k)] <= vertex && vertex < curve.X[std::size_t(k + 1)])
            mmin = curve.Y[std::size_t(k)] +
                   (vertex - curve.X[std::size_t(k)]) * curve.D[std::size_t(k)];
    // the three centres lie H/2 either side of the middle one
    double half = 0.65 * double(p.H);

    std::string g = "# Minimum of " + gnuplot::comment(name) +
                    (kwee ? " by Kwee and van Woerden (KWEE) and" : " by") +
                    " the symmetric fit, drawn by eclipta-plot.\n";
    g += gp_terminal(o, picture);
    g += "set datafile separator comma\nset datafile columnheaders\n";
    g += "points = " + gnuplot::file_literal(table) +
         "\nsums = " + gnuplot::file_literal(sum_table) + "\n";
    g += "fit = " + gnuplot::file_literal(fit_table) + "\n";
    // These become gnuplot variables, which the arrow and both panels share. The note after # must
    // stay last on its line, or it would swallow the next assignment.
    g += "ftime = " + fixed(ftime, 8) + "   # days after " + fixed(base, 1) +
         "\nferr = " + fixed(ferr, 9) + "\nmmin = " + fixed(mmin, 4) + "\n";
    // Only the inset uses these variables, and it is written under the same condition.
    if (kwee) {
        g += "tmin = " + fixed(vertex, 8) + "\nkvw = " + fixed(r.err, 9) + "\n";
        g += "A = " + fixed(p.A, 6) + "\nB = " + fixed(p.B, 6) + "\nC = " + fixed(p.C, 6) + "\n";
        // KvW's bar a little above the fit's, so that both show
        double Smin = double(p.C) - double(p.B) * double(p.B) / (4 * double(p.A));
        // A quarter of the way from the vertex of the parabola up to the higher outer sum: with
        // Smin = 0.75, S2 = 1.15 and S3 = 0.95 the bar stands at 0.85.
        double Skvw = Smin + 0.25 * (std::max(double(p.S2), double(p.S3)) - Smin);
        g += "S(x) = A*x**2 + B*x + C\nSmin = " + fixed(Smin, 8) + "\nSkvw = " + fixed(Skvw, 8) +
             "\n";
    }
    // the light curve on the left, the small panel of S(T) beside it, clear of the points
    if (kwee)
        g += "set multiplot\nset origin 0, 0\nset size 0.68, 1\n";
    // The two escaped bytes are the plus-minus sign in UTF-8. The blank after them ends the
    // escape, which would otherwise take in a following hex digit.
    g += "set title " +
         gnuplot::literal(name + ": " + fixed(ftime + base, 6) + " \xC2\xB1 " +
                          short_number(ferr, 2) +
                          (kwee ? " d, KvW \xC2\xB1 " + short_number(r.err, 2) + " d"
                                : " d, no KvW minimum: " + kvw_failure(r.status))) +
         " noenhanced\n";
    // the warnings of the fit, in red over the curve
    if (r.fitted && r.fit.flags)
        g += "set label 2 " + gnuplot::literal("flags: " + timing::flag_words(r.fit.flags)) +
             " at graph 0.03, graph 0.95 tc rgb '#c0392b' noenhanced\n";
    g += "set xlabel 'time - " + fixed(base, 1) +
         " [d]'\nset ylabel 'brightness [mag]'\n"
         "set yrange [*:*] reverse\nset grid\nset key below\nset offsets 0, 0, graph 0.05, graph "
         "0.05\n";
    // The ends are in data units across and in panel units upwards, so the line spans the full
    // height whatever the range of brightness.
    g += "set arrow 1 from first ftime, graph 0 to first ftime, graph 1 nohead lc rgb '#c0392b' dt "
         "2\n";
    // '+' makes up sample points without a file, and every ::0::0 keeps the first, so the minimum
    // is drawn once from the variables.
    g += "plot points using 2:3 with points pt 7 ps 0.7 lc rgb '#1f4e9c' title " +
         gnuplot::literal(std::to_string(shown) + " points in the window") +
         " noenhanced, \\\n"
         "     fit using 1:2 with lines lw 1.5 lc rgb '#2e8b57' title 'symmetric fit' noenhanced, "
         "\\\n"
         "     '+' using (ftime):(mmin):(ferr) every ::0::0 with xerrorbars pt 7 ps 1.2 lw 2 lc "
         "rgb '#c0392b' "
         "title 'minimum with its error' noenhanced\n";
    // Without KWEE no multiplot was opened and there is no parabola, so the script ends with this
    // one plot.
    if (!kwee) {
        draw(o, table, points, script, g, picture, w);
        return;
    }
    // the inset: S(T) about the minimum, its parabola, and both errors at its vertex
    g += "unset label 2\nunset arrow 1\nset title 'S(T) at trial centres T' font ',9' "
         "noenhanced\nset origin "
         "0.67, 0.22\n"
         "set size 0.33, 0.6\nset key below font ',8'\n"
         "set xlabel 'T - " +
         fixed(base, 1) +
         " [d]' font ',8' offset 0,0.8\nset ylabel 'S [mag^2]' font ',8' offset 1.5,0\n"
         "set tics font ',7'\nset xtics " +
         short_number(p.H / 2, 2) +
         " format '%.4f'\n"
         "\nset yrange [*:*] noreverse\n"
         "set xrange [" +
         fixed(vertex - half, 7) + ":" + fixed(vertex + half, 7) + "]\n";
    // Settings carry over from the first plot, hence the label, arrow and reversed axis undone
    // above. The range reaches 0.65 H either side of the vertex, so all three centres show while
    // the vertex lies within 0.15 H of the middle one.
    g += "plot S(x) with lines lc rgb '#555555' title 'parabola S(T)' noenhanced, \\\n"
         "     sums using 1:2 with points pt 7 ps 1 lc rgb '#1f4e9c' title 'S at the three "
         "centres' noenhanced, \\\n"
         "     '+' using (ftime):(Smin):(ferr) every ::0::0 with xerrorbars pt 7 ps 0.5 lw 2 lc "
         "rgb '#c0392b' title " +
         gnuplot::literal("fit \xC2\xB1 " + short_number(ferr, 2) + " d") +
         " noenhanced, \\\n"
         "     '+' using (tmin):(Skvw):(kvw) every ::0::0 with xerrorbars pt 1 ps 0.5 lw 1.5 lc "
         "rgb '#d35400' title " +
         gnuplot::literal("KvW \xC2\xB1 " + short_number(r.err, 2) + " d") + " noenhanced\n";
    // Closes the multiplot opened before the light curve, under the same condition.
    g += "unset multiplot\n";
    draw(o, table, points, script, g, picture, w);
}

} // namespace plot
