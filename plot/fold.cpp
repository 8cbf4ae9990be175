/*
 * Turns the folded lists of a log into a CSV table and a gnuplot script apiece. write_fold goes
 * through the lists, picks file names that do not collide, and hands table, script and picture
 * name to draw, which records the outcome in the shared Written. The script finds its table by
 * name and its columns by position, so fold_table and fold_script must change together.
 */
#include "fold.h"
#include "numbers.h"
#include <cmath>
#include <map>

namespace plot {

double mean_minimum_phase(const FoldList &f) {
    // Written as a negation so that a NaN period also gives -1. With M0 = 100, P = 2 and Tmean =
    // 104.6 the quotient 2.3 rounds to epoch 2; a list starting at E = 1 then has that minimum at
    // phase 1.
    if (!(f.star.P > 0))
        return -1;
    // the list starts at the minimum of epoch E, one cycle before the nearest one
    double nearest = std::round((f.Tmean - f.star.M0) / f.star.P);
    return nearest - f.E;
}

std::string fold_table(const FoldList &f) {
    // The script plots columns 3 and 4, so phase and brightness_mag must keep their places.
    std::string t = "star,list,phase,brightness_mag,converted_jd,original_jd\n";
    for (const FoldRow &r : f.rows)
        t += csv_text(f.star.name) + "," + std::to_string(f.number) + "," + fixed(r.phase, 6) +
             "," + fixed(r.brightness, 2) + "," + fixed(r.converted, 5) + "," +
             fixed(r.original, 5) + "\n";
    return t;
}

std::string fold_script(const FoldList &f, const Output &o, const std::string &table,
                        const std::string &picture) {
    std::string g = "# Folded light curve of " + gnuplot::comment(f.star.name) + " (list " +
                    std::to_string(f.number) + " of choice 9), drawn by eclipta-plot from " +
                    gnuplot::comment(table) + ".\n";
    g += gp_terminal(o, picture);
    g += "set datafile separator comma\nset datafile columnheaders\n";
    g += "data = " + gnuplot::file_literal(table) + "\n";
    g += "set title " +
         gnuplot::literal(f.star.name + ": folded light curve, " + std::to_string(f.n) +
                          " observations, P = " + fixed(f.star.P, 10) + " d") +
         " noenhanced\n";
    g += "set xlabel 'phase [cycles from Mcalc = " + fixed(f.Mcalc, 5) + ", E = " + fixed(f.E, 0) +
         "]'\n";
    // magnitudes grow downwards
    g += "set ylabel 'brightness [mag]'\nset yrange [*:*] reverse\nset xrange [0:2]\nset grid\n"
         "set key below left Left reverse spacing 1.1\nset offsets 0, 0, graph 0.05, graph 0.05\n";
    double phase = mean_minimum_phase(f);
    std::string extra;
    // The -1 of a list without a period fails this test, and the picture then has neither the line
    // nor its key entry.
    if (phase >= 0 && phase <= 2) {
        double Mmin = f.Mcalc + phase * f.star.P;
        g += "set arrow 1 from first " + fixed(phase, 6) + ", graph 0 to first " + fixed(phase, 6) +
             ", graph 1 nohead lw 2 lc rgb '#c0392b'\n";
        // An arrow has no entry in the key; plotting NaN draws nothing but adds one in the same
        // colour.
        extra = ", NaN with lines lw 2 lc rgb '#c0392b' title " +
                gnuplot::literal("mean minimum: E = " + fixed(phase + f.E, 0) +
                                 ", Mcalc = " + fixed(Mmin, 5)) +
                " noenhanced";
    }
    g += "plot data using 3:4 with points pt 7 ps 0.9 lc rgb '#1f4e9c' title 'observations (each "
         "shown at phase and phase + 1)' noenhanced" +
         extra + "\n";
    return g;
}

void write_fold(const Log &log, const Output &o, Written &w) {
    std::map<std::string, int> used;
    for (const FoldList &f : log.folds) {
        std::string stem = file_stem(f.star.name);
        // Counted by stem, not by star name, so two names that give one stem do not overwrite each
        // other: the first list gets "fold", the second "fold-2".
        int k = ++used[stem];
        std::string kind = k > 1 ? "fold-" + std::to_string(k) : "fold";
        std::string table = out_path(o, stem, kind, "csv");
        std::string script = out_path(o, stem, kind, "gp");
        std::string picture = base_name(out_path(o, stem, kind, o.format));
        draw(o, table, fold_table(f), script, fold_script(f, o, base_name(table), picture), picture,
             w);
    }
}

} // namespace plot
