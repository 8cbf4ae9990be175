/*
 * Carries out the plotting subcommands, each returning the exit status of the program. A command
 * reads its file, stops with a message and a status if there is nothing to plot, and otherwise
 * queues its output in a Written, which finish writes and draws. Results and the names of files
 * written go to out, complaints and notes to err.
 */
#include "commands.h"
#include "fold.h"
#include "kvw.h"
#include "log.h"
#include "numbers.h"
#include "oc.h"
#include "ocfit/sources.h"
#include <filesystem>
#include <fstream>

namespace plot {

namespace {

// Fails only when the file cannot be opened. Damaged lines are reported and the rest of the log is
// still used, so callers must check for themselves that it holds what they need.
bool read_log_file(const std::string &path, Log &log, std::ostream &err) {
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream can succeed on Linux, so that case is tested apart.
    if (!in || std::filesystem::is_directory(path)) {
        err << "eclipta-plot: cannot read " << path << "\n";
        return false;
    }
    log = read_log(in);
    for (const Damage &d : log.damaged)
        err << "eclipta-plot: " << path << ":" << d.line << ": " << d.what << "\n";
    for (const Damage &d : log.notes)
        err << "eclipta-plot: " << path << ": " << d.what << "\n";
    return true;
}

// Writes and draws what the subcommand queued; the files written go to out.
int finish(const Written &w, const Output &o, std::ostream &out, std::ostream &err) {
    // The files written are listed whatever the status, since they can exist even when no picture
    // was drawn.
    gnuplot::Outcome done = w.finish(o.gnuplot, o.draw);
    for (const std::string &f : done.written)
        out << f << "\n";
    // When a program was asked for but none is there to run, the message names the one asked for;
    // this must come before why is printed below.
    if (done.status == EXIT_NO_PICTURE && o.gnuplot.empty() && !o.gnuplot_given.empty())
        done.why = o.gnuplot_given + " cannot be run: install gnuplot (Debian: apt-get install "
                                     "gnuplot-nox) or name another with --gnuplot";
    if (done.status == EXIT_NO_PICTURE)
        err << "eclipta-plot: pictures not drawn: " << done.why << "\n";
    else if (done.status != EXIT_OK)
        err << "eclipta-plot: " << done.why << "\n";
    return done.status;
}

} // namespace

namespace {

// The minima of a table or of an observation file; false (and why in err) when none.
bool file_minima(const std::string &path, const OcOptions &opt, ocfit::Minima &m,
                 std::ostream &err) {
    std::vector<std::string> notes;
    m.sources.push_back(base_name(path));
    bool ok;
    // The test for a table comes first, so a layout given by option matters only for files that do
    // not look like one. A negative opt.layout means that the layout is to be guessed.
    if (ocfit::looks_like_table(path)) {
        ok = ocfit::read_table(path, 0, m, notes);
    } else {
        int layout = opt.layout >= 0 ? opt.layout : ocfit::guess_layout(path);
        if (layout < 0) {
            err << "eclipta-plot: " << path
                << " holds no O-C lines of choice 5, no table of minima (a header "
                << "line time,error,type) and no observation file of layout 0 or 1: name its "
                   "layout with --layout\n";
            return false;
        }
        ok = ocfit::read_observation_file(path, layout, 0, m, notes);
    }
    // Notes are printed before ok is acted on, because when a reader fails they are all that is
    // shown here.
    for (const std::string &n : notes)
        err << "eclipta-plot: " << n << "\n";
    // A file read without error but without a single minimum counts as a failure, so the caller
    // never analyses an empty set.
    if (ok && m.minima.empty()) {
        err << "eclipta-plot: " << path << " holds no minima\n";
        return false;
    }
    return ok;
}

} // namespace

int command_oc(const std::string &path, const Output &o, const OcOptions &opt, std::ostream &out,
               std::ostream &err) {
    Log log;
    if (!read_log_file(path, log, err))
        return EXIT_NO_DATA;
    ocfit::Elements given;
    // The ephemeris is optional for a log with O-C lines and required for a table or observation
    // file. One that is given but unreadable ends the command in either case.
    bool have = !opt.ephemeris.empty();
    if (have) {
        std::string why;
        if (!ocfit::read_elements(opt.ephemeris, given, why)) {
            err << "eclipta-plot: " << why << "\n";
            return EXIT_USAGE;
        }
        given.scale = opt.scale;
    }
    // One visit with minima is enough to treat the file as a log. Otherwise the same path is read
    // again by file_minima as a table or observation file.
    bool any = false;
    for (const Visit &v : log.visits)
        any = any || !v.minima.empty();
    std::ostream *report = opt.model ? &out : nullptr;
    Written w;
    w.input(path);
    std::vector<std::string> notes;
    if (any) {
        write_oc(log, o, opt, have ? &given : nullptr, w, notes, report);
    } else if (!have) {
        err << "eclipta-plot: " << path
            << " holds no O-C lines of choice 5 (a table of minima or an observation "
            << "file needs --ephemeris)\n";
        return EXIT_NO_DATA;
    } else {
        ocfit::Minima m;
        if (!file_minima(path, opt, m, err))
            return EXIT_NO_DATA;
        // Without a name option the file's own name serves, less directory and last extension:
        // data/star1.csv gives star1.
        std::string name =
            opt.name.empty() ? std::filesystem::path(path).stem().string() : opt.name;
        analyse_star(name, m, given, opt, o, file_stem(name), w, report);
    }
    for (const std::string &n : notes)
        err << "eclipta-plot: " << n << "\n";
    return finish(w, o, out, err);
}

int command_fold(const std::string &path, const Output &o, std::ostream &out, std::ostream &err) {
    Log log;
    if (!read_log_file(path, log, err))
        return EXIT_NO_DATA;
    if (log.folds.empty()) {
        err << "eclipta-plot: " << path << " holds no folded list of choice 9\n";
        return EXIT_NO_DATA;
    }
    Written w;
    w.input(path);
    write_fold(log, o, w);
    return finish(w, o, out, err);
}

// Times one minimum in two ways, by kvw_solve on curve and by fit_symmetric on all, both gathered
// in r. The command fails only if neither gives a result.
int command_kvw(const std::string &path, const double &T0, const float &W, const double &rms,
                const std::string &name, const Output &o, std::ostream &out, std::ostream &err) {
    // Being static, the curve is shared by all calls and still holds the previous one's contents
    // when kvw_read receives it; two calls must not run at the same time.
    static KweeCurve curve;
    double Tb = 0;
    float x0 = 0;
    std::string message, note;
    timing::Curve all;
    std::int32_t read_status = kwee_going;
    if (!kvw_read(path, T0, W, curve, Tb, x0, message, note, all, read_status)) {
        err << "eclipta-plot: " << message << "\n";
        return EXIT_NO_DATA;
    }
    if (!note.empty())
        err << "eclipta-plot: " << path << ": " << note << "\n";
    // read_status is handed on from kvw_read so that the solver knows how the reading ended. The
    // symmetric fit comes second because it adds to the result made here.
    KvwResult r = kvw_solve(curve, Tb, x0, rms, T0, W, read_status);
    fit_symmetric(all, r);
    if (!r.kwee() && !r.fitted) {
        err << "eclipta-plot: no minimum found: " << kvw_failure(r.status) << "\n";
        return EXIT_NO_DATA;
    }
    if (!r.kwee())
        err << "eclipta-plot: KWEE finds no minimum (" << kvw_failure(r.status)
            << "): the symmetric fit's time is drawn alone\n";
    // Printed before finish, so the times appear even when the pictures cannot be drawn, and ahead
    // of the file names.
    out << kvw_lines(r);
    Written w;
    w.input(path);
    std::string stem = name.empty() ? std::filesystem::path(path).stem().string() : name;
    write_kvw(curve, all, r, stem, o, w);
    return finish(w, o, out, err);
}

} // namespace plot
