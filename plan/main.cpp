// eclipta-plan: which minima of eclipsing stars can be observed from a site in the coming
// nights.
#include "plan/clock.h"
#include "plan/command_line.h"
#include "plan/nights.h"
#include "plan/observer.h"
#include "plan/planner.h"
#include "plan/report.h"
#include "plan/site.h"
#include "plan/stars.h"
#include "plan/text.h"
#include <cstdio>
#include <cstdlib>
#include <erfa.h>
#include <filesystem>
#include <fstream>

namespace {

void message(const std::string &text) {
    std::fflush(stdout);
    std::fprintf(stderr, "eclipta-plan: %s\n", text.c_str());
}

// True when path names one of the star files (the same file under any name).
bool is_input(const std::string &path, const std::vector<std::string> &files) {
    std::error_code e;
    for (const std::string &f : files)
        if (std::filesystem::equivalent(path, f, e))
            return true;
    return false;
}

bool write_file(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        message("cannot write " + plan::printable(path));
    return bool(out);
}

} // namespace

int main(int argc, char **argv) {
    CommandLine cl = parse_command_line(argc, argv);
    int status = 0;
    // a table or calendar never takes the place of the stars it is made from
    for (const auto &[option, path] : {std::pair{"--csv", cl.csv}, {"--ics", cl.ics}})
        if (!path.empty() && is_input(path, cl.files)) {
            message(std::string(option) + ": " + plan::printable(path) +
                    " is one of the star files and is not written over");
            return 2;
        }
    std::string gnuplot_program;
    if (!cl.picture.empty()) {
        std::string fault = gnuplot::output_name_fault(cl.picture);
        if (!fault.empty()) {
            message("--plot: the picture's name holds " + fault);
            return 2;
        }
        gnuplot_program = gnuplot::find_program("");
    }

    // the site, and the zone of the local times
    plan::Site site;
    std::string why;
    if (!plan::find_site(cl.site, plan::sites_file_path(), site, why)) {
        message(why);
        return 2;
    }
    if (!cl.zone.empty() && !plan::set_time_zone(cl.zone, why)) {
        message(why);
        return 2;
    }
    if (cl.year == 0)
        plan::tonight(site.lon, cl.year, cl.month, cl.day);

    // the nights, where the Sun is below its limit
    plan::Observer obs(site, cl.refraction);
    plan::Nights nights =
        plan::find_nights(obs, cl.year, cl.month, cl.day, cl.nights, cl.constraints.sun_limit);

    // the stars; the coordinates of ephemeris files are of the equinox of the first night
    std::vector<plan::Target> stars;
    std::vector<std::string> problems;
    for (const std::string &file : cl.files)
        plan::read_stars(file, nights.start(), stars, problems);

    // their minima, in the dark and above the altitude limit
    plan::Plan p = plan::plan_minima(obs, nights, stars, cl.constraints);
    problems.insert(problems.end(), p.problems.begin(), p.problems.end());
    for (const std::string &text : problems)
        message(text);
    if (!problems.empty())
        status = 1;

    // the table, and the files asked for
    const char *tz = std::getenv("TZ");
    std::string zone = !cl.zone.empty() ? cl.zone : tz ? plan::printable(tz) : std::string();
    plan::Report report{obs, nights, stars, cl.constraints, p, zone};
    plan::write_table(stdout, report);
    if (!cl.csv.empty() && !write_file(cl.csv, plan::csv_text(report)))
        status = 1;
    if (!cl.ics.empty() && !write_file(cl.ics, plan::ics_text(report)))
        status = 1;
    if (!cl.picture.empty()) {
        std::string note;
        gnuplot::Outcome o = plan::draw_plot(report, cl.picture, cl.files, gnuplot_program, note);
        if (!note.empty())
            message(note);
        if (o.status != gnuplot::EXIT_OK) {
            message(o.why.empty() ? "the picture was not drawn" : o.why);
            status = o.status;
        }
    }
    if (std::fflush(stdout) != 0) {
        std::perror("eclipta-plan: standard output");
        return 1;
    }
    return status;
}
