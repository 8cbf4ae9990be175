/*
 * Draws the plan as a column of gnuplot panels, one per night that has minima. draw_plot groups
 * the minima by night, then builds two texts side by side: the table of altitude samples and the
 * script that plots them by block number. Blocks must therefore be written in the same order as
 * they are counted. Both texts and the picture are handed to a gnuplot::Job at the end, so no file
 * is written while they are being built.
 */
#include "gnuplot/gnuplot.h"
#include "plan/nights.h"
#include "plan/report.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace plan {

namespace {

constexpr double UNIX_EPOCH_JD = 2440587.5;
// Five minutes: ten hours of curve take about 121 points.
constexpr double SAMPLE = 5.0 / 1440; // days between the points of a curve
constexpr double MARGIN = 1.0 / 24;   // the curves run an hour into the evening and morning
constexpr double SUNSET = -0.833;     // the Sun's geometric altitude at sunset, degrees

// Whole Unix seconds, the form that the script's timefmt '%s' reads. JD 2440588.5 is one day after
// the epoch and gives 86400.
std::string seconds(double jd) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", (jd - UNIX_EPOCH_JD) * 86400);
    return buf;
}

std::string with_extension(const std::string &path, const std::string &ext) {
    // A dot before the last slash belongs to a directory: "out.d/plan" becomes "out.d/plan.gp",
    // while "out/plan.png" becomes "out/plan.gp".
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ext;
    return path.substr(0, dot) + ext;
}

// The extension is compared in lower case, so "PLAN.SVG" gives svg; a missing or different one
// falls back to png.
std::string format_of(const std::string &picture) {
    std::size_t dot = picture.rfind('.');
    std::string ext = dot == std::string::npos ? "" : picture.substr(dot + 1);
    for (char &c : ext)
        c = char(std::tolower((unsigned char)c));
    return ext == "svg" || ext == "pdf" ? ext : "png";
}

} // namespace

gnuplot::Outcome draw_plot(const Report &r, const std::string &picture,
                           const std::vector<std::string> &inputs, const std::string &program,
                           std::string &note) {
    // the nights with a minimum listed, at most MAX_PANELS of them
    constexpr std::size_t MAX_PANELS = 7;
    // The map keeps the nights in ascending order, so the panels run by date and the first seven
    // are the earliest.
    std::map<int, std::vector<std::size_t>> by_night; // night -> minima
    for (std::size_t i = 0; i < r.plan.minima.size(); ++i)
        by_night[r.nights.night_of(r.plan.minima[i].mid)].push_back(i);
    if (by_night.size() > MAX_PANELS)
        note = "the picture shows the first " + std::to_string(MAX_PANELS) + " of the " +
               std::to_string(by_night.size()) + " nights with minima";

    std::string table = "# eclipta-plan: altitudes (degrees) against Unix time (s, UTC), one "
                        "block a star and night\n";
    // Only the file name goes into the hint. Without a slash rfind gives npos, and npos + 1 wraps
    // to 0, which keeps the whole name.
    std::string script =
        "# eclipta-plan: the altitude curves of the nights, eclipses shaded.\n"
        "# Restyle freely and run: gnuplot " +
        gnuplot::comment(
            with_extension(picture, ".gp").substr(with_extension(picture, ".gp").rfind('/') + 1)) +
        "\n";
    // At least one panel is laid out even with no minima, since a height or a layout of 0 could
    // not be drawn. Three nights make a picture 900 high.
    std::size_t panels = std::min(by_night.size(), MAX_PANELS);
    script += gnuplot::terminal(format_of(picture), 1000,
                                300 * int(std::max<std::size_t>(panels, 1)), picture);
    script += "set multiplot layout " + std::to_string(std::max<std::size_t>(panels, 1)) +
              ",1\n"
              "set xdata time\nset timefmt '%s'\nset format x '%H:%M'\nset xlabel 'UTC'\n"
              "set ylabel 'altitude [deg]'\nset yrange [0:90]\nset key outside right\n"
              "set style fill transparent solid 0.18 noborder\nset grid\n";
    // each star keeps its colour from night to night
    std::map<int, int> colour;
    // emplace leaves a star that is already there alone, so the line types are numbered 1, 2, 3 by
    // first appearance in the plan.
    for (const Minimum &m : r.plan.minima)
        colour.emplace(m.star, int(colour.size()) + 1);
    char line[160];
    int block = 0;
    std::size_t shown = 0;
    for (const auto &[k, rows] : by_night) {
        if (k < 0 || shown++ == MAX_PANELS)
            break;
        const NightSpan &n = r.nights.nights[k];
        // The same night is searched again with the limit at sunset, so s.dusk and s.dawn are
        // sunset and sunrise, while n.dusk and n.dawn belong to the plan's own Sun limit. If the
        // Sun does not set, s.dark is false and the panel runs from noon to noon.
        Nights sun = find_nights(r.obs, n.year, n.month, n.day, 1, SUNSET);
        const NightSpan &s = sun.nights.front();
        double from = s.dark ? std::max(n.noon, s.dusk - MARGIN) : n.noon;
        double to = s.dark ? std::min(n.next_noon, s.dawn + MARGIN) : n.next_noon;
        std::snprintf(line, sizeof line, "%04d-%02d-%02d", n.year, n.month, n.day);
        script += "unset object\nunset arrow\nunset label\nset title " +
                  gnuplot::literal(std::string("night of ") + line + ", " + r.obs.site().name) +
                  "\nset xrange ['" + seconds(from) + "':'" + seconds(to) + "']\n";
        // daylight dark grey, twilight light grey, night white
        int object = 1;
        // Empty or reversed spans are skipped. That also covers a Sun limit above sunset, where
        // n.dusk comes before s.dusk and no twilight is left to shade. The object numbers go on
        // into the eclipses below, because a number used twice would replace the earlier
        // rectangle.
        auto shade = [&](double a, double b, const char *colour) {
            if (b <= a)
                return;
            script += "set object " + std::to_string(object++) + " rect from '" + seconds(a) +
                      "', graph 0 to '" + seconds(b) + "', graph 1 behind fc rgb '" + colour +
                      "' fs solid 0.35 noborder\n";
        };
        if (s.dark) {
            shade(from, s.dusk, "#888888");
            shade(s.dawn, to, "#888888");
        }
        // Twilight lies between sunset and dusk and between dawn and sunrise. With no dark time it
        // fills all that lies between sunset and sunrise, or the whole panel if the Sun stays up.
        if (n.dark) {
            shade(s.dark ? s.dusk : from, n.dusk, "#cccccc");
            shade(n.dawn, s.dark ? s.dawn : to, "#cccccc");
        } else {
            shade(s.dark ? s.dusk : from, s.dark ? s.dawn : to, "#cccccc");
        }
        // The ends mix coordinates: graph 0 and 1 span the panel's width whatever its times, and
        // "first" puts the height in degrees on the altitude axis.
        script += "set arrow from graph 0, first " + std::to_string(r.constraints.min_altitude) +
                  " to graph 1, first " + std::to_string(r.constraints.min_altitude) +
                  " nohead dt 2 lc rgb '#aa0000'\n";
        // one curve per star, its eclipses shaded in its colour
        std::vector<int> stars;
        // A star with several minima in the night is taken once, or its curve and its legend entry
        // would be repeated.
        for (std::size_t i : rows)
            if (std::find(stars.begin(), stars.end(), r.plan.minima[i].star) == stars.end())
                stars.push_back(r.plan.minima[i].star);
        std::string plot = "plot ";
        for (std::size_t j = 0; j < stars.size(); ++j) {
            const Target &t = r.stars[stars[j]];
            // The place is worked out once per star and night and reused for each sample.
            Observer::Place p = r.obs.place(n.sky, t.ra, t.dec);
            for (double x = from; x <= to; x += SAMPLE) {
                std::snprintf(line, sizeof line, "%s %.3f\n", seconds(x).c_str(),
                              r.obs.star_altitude(n.sky, p, x));
                table += line;
            }
            // Two blank lines end a block for gnuplot's index. block counts on across the nights,
            // as all of them share one table.
            table += "\n\n";
            for (std::size_t i : rows) {
                const Minimum &m = r.plan.minima[i];
                if (m.star != stars[j])
                    continue;
                script += "set object " + std::to_string(object++) + " rect from '" +
                          seconds(m.start) + "', graph 0 to '" + seconds(m.end) +
                          "', graph 1 behind fc lt " + std::to_string(colour[stars[j]]) +
                          " fs transparent solid 0.25 noborder\n";
                script += "set label " + gnuplot::literal(t.name + (m.secondary ? " s" : " p")) +
                          " at '" + seconds(m.mid) + "', graph 0.95 center tc lt " +
                          std::to_string(colour[stars[j]]) + "\n";
            }
            plot += std::string(j ? ", " : "") +
                    gnuplot::file_literal(with_extension(picture, ".dat")) + " index " +
                    std::to_string(block++) + " using 1:2 with lines lt " +
                    std::to_string(colour[stars[j]]) + " lw 2 title " + gnuplot::literal(t.name);
        }
        script += plot + "\n";
    }
    script += "unset multiplot\n";

    gnuplot::Job job;
    for (const std::string &in : inputs)
        job.input(in);
    job.file(with_extension(picture, ".dat"), table);
    job.file(with_extension(picture, ".gp"), script);
    job.picture(with_extension(picture, ".gp"), picture);
    return job.finish(program, true);
}

} // namespace plan
