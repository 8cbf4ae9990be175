// Any results log read by eclipta-plot: every visit and list it finds gives tables and
// scripts (the O-C diagram with the fits of its polynomials) in which no line begins a shell
// command and no control character but the line end stands.
#include "fuzz_support.h"
#include "ocfit/reduce.h"
#include "plot/fold.h"
#include "plot/log.h"
#include "plot/oc.h"
#include "plot/oc_analysis.h"
#include <sstream>
#include <string>

namespace {

void check_script(const std::string &g) {
    std::size_t start = 0;
    while (start < g.size()) {
        std::size_t end = g.find('\n', start);
        std::string line =
            g.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line[0] == '!')
            fuzz::fail("a script line that gnuplot would give to the shell", line);
        for (char ch : line)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
                fuzz::fail("a control character in a script line", line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    plot::Log log = plot::read_log(in);
    plot::Output o;
    std::vector<std::string> notes;
    for (const plot::StarVisits &s : plot::visits_by_star(log, notes)) {
        if (s.visits.empty())
            fuzz::fail("a star without visits");
        // the diagram as the subcommand draws it, on the star's first ephemeris
        ocfit::Elements e = plot::first_ephemeris(s, "");
        ocfit::Minima m = plot::log_minima(s);
        ocfit::Analysis a = ocfit::analyse(ocfit::reduce(m, e), ocfit::Settings{}, false);
        ocfit::Report r;
        r.star = s.name;
        r.elements = e;
        r.minima = &m;
        r.analysis = &a;
        check_script(plot::oc_diagram(s.name, r, o, "t.oc-points.dat", "t.oc-curve.dat", "t.png"));
        (void)plot::oc_table(s);
        (void)plot::oc_fit_table(s);
    }
    for (const plot::FoldList &f : log.folds) {
        check_script(plot::fold_script(f, o, "t.csv", "t.png"));
        (void)plot::fold_table(f);
    }
    return 0;
}
