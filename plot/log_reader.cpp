// The one reader of the results log. Each record is known by its leading text or, for
// the ephemeris data record, by its blanks between fields; its numbers stand in the
// columns its record format (or the free-form field widths) gives them.
#include "fields.h"
#include "log.h"
#include <algorithm>
#include <cmath>
#include <iterator>

namespace plot {

MinimumKind kind_of(const LoggedMinimum &m) {
    return m.E == std::trunc(m.E) ? MinimumKind::primary : MinimumKind::secondary;
}

const char *kind_name(MinimumKind k) {
    switch (k) {
    case MinimumKind::primary:
        return "primary";
    case MinimumKind::secondary:
        return "secondary";
    default:
        return "undetermined";
    }
}

namespace {

// Free-form field widths.
constexpr int DOUBLE_W = 25;
constexpr int SINGLE_W = 15;
constexpr int INT_W = 12;

// (1X,A5,1X,F12.8,1X,A5,1X,F11.2,1X,A7,1X,F15.7) with Mobs; eclipta-lite writes E in
// F11.4 and Mcalc in place of Mobs, after ",Mcalc="
bool read_oc_line(const std::string &s, LoggedMinimum &m) {
    if (!(text_at(s, 0, " o-c= ") && text_at(s, 19, "   E= ") && real_field(s, 7, 12, m.oc) &&
          real_field(s, 26, 11, m.E) && real_field(s, 46, 15, m.Mobs)))
        return false;
    if (text_at(s, 37, " ,Mobs= "))
        return true;
    if (!text_at(s, 37, " ,Mcalc="))
        return false;
    m.lite = true;
    m.Mobs = m.Mobs + m.oc; // to the 8 decimals of O-C
    return true;
}

// free form: "o-c2= ", O-C, "E= ", E, ",Mobs= " (eclipta-lite: ",Mcalc= ") and, on the
// next line, Mobs (Mcalc)
bool read_oc2_line(const std::string &s, const std::string &next, LoggedMinimum &m) {
    double last = 0;
    if (!(text_at(s, 31, "E= ") && real_field(s, 6, DOUBLE_W, m.oc2) &&
          real_field(s, 34, DOUBLE_W, m.E2) && real_field(next, 0, DOUBLE_W, last)))
        return false;
    if (!m.lite)
        return text_at(s, 59, ",Mobs= ") && std::fabs(last - m.Mobs) < 1e-6;
    return text_at(s, 59, ",Mcalc= ") && std::fabs(last + m.oc2 - m.Mobs) < 1e-6;
}

// eclipta-lite's echo of a star: its name (12 characters), then M0, P and q, free form
bool read_lite_star(const std::string &name, const std::string &s, LoggedStar &star) {
    return name.size() == 12 && s.size() > 2 * DOUBLE_W && s.size() <= 3 * DOUBLE_W &&
           real_field(s, 0, DOUBLE_W, star.M0) && real_field(s, DOUBLE_W, DOUBLE_W, star.P) &&
           real_field(s, 2 * DOUBLE_W, DOUBLE_W, star.q);
}

// The ephemeris data record: blanks at the columns between its twelve fields, and the
// constant 0.5 at its end.
bool is_data_record(const std::string &s) {
    if (s.size() != 74 || !text_at(s, 70, " 0.5"))
        return false;
    for (int c : {0, 3, 6, 11, 15, 18, 23, 30, 37, 41, 56})
        if (s[std::size_t(c)] != ' ')
            return false;
    return true;
}

// P in F14.10 at columns 43-56, M0 in F13.5 at 58-70
bool read_data_record(const std::string &s, LoggedStar &star) {
    return real_field(s, 42, 14, star.P) && real_field(s, 57, 13, star.M0);
}

std::string trimmed(const std::string &s) {
    std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string lines_text(int first, int last) {
    return first == last ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + "-" + std::to_string(last);
}

struct Reader {
    std::vector<std::string> lines;
    bool cut = false; // the last line has no line end: the log was cut off inside it
    Log log;
    LoggedStar star;
    std::vector<LoggedMinimum> pending; // O-C lines not yet given to a visit
    std::vector<LoggedStar> pending_star;

    void damaged(int line, const std::string &what) { log.damaged.push_back({line + 1, what}); }
    void note(int line, const std::string &what) { log.notes.push_back({line, what}); }

    // A visit of minima; a damaged line among them makes it incomplete and is no point.
    void new_visit(bool from_file, const LoggedStar &s, std::vector<LoggedMinimum> minima,
                   int count, bool complete = true) {
        Visit v;
        v.number = int(log.visits.size()) + 1;
        v.from_file = from_file;
        v.star = s;
        v.count = count;
        v.complete = complete;
        for (LoggedMinimum &m : minima) {
            if (m.damaged)
                v.complete = false;
            else
                v.minima.push_back(m);
        }
        log.visits.push_back(std::move(v));
    }

    // Whether the pending line j goes on the eclipta-lite run that begins at i: the next
    // line, and not a minimum of the run once more (the file read again).
    bool continues_run(std::size_t i, std::size_t j) const {
        const LoggedMinimum &m = pending[j];
        if (!(m.lite || m.damaged) || m.line != pending[j - 1].last_line + 1)
            return false;
        for (std::size_t k = i; k < j && !m.damaged; ++k)
            if (!pending[k].damaged && pending[k].E == m.E && pending[k].oc == m.oc)
                return false;
        return true;
    }

    // The pending O-C lines from the keyboard: one visit each; those of eclipta-lite one
    // visit per run of adjacent lines.
    void keyboard_visits(std::size_t upto) {
        for (std::size_t i = 0; i < upto; ++i) {
            std::size_t j = i + 1;
            while (pending[i].lite && j < upto && continues_run(i, j))
                ++j;
            std::vector<LoggedMinimum> run(pending.begin() + long(i), pending.begin() + long(j));
            if (j - i > 1) {
                note(run.front().line, lines_text(run.front().line, run.back().last_line) +
                                           ": eclipta-lite writes no count of minima: these " +
                                           std::to_string(j - i) +
                                           " O-C lines are taken for one file run (a minimum "
                                           "typed just before or after it cannot be told from it)");
                if (j < upto && pending[j].lite && pending[j].line == pending[j - 1].last_line + 1)
                    note(pending[j].line, "line " + std::to_string(pending[j].line) +
                                              ": a minimum of the run above comes again: a new "
                                              "run begins (the file read once more)");
            }
            new_visit(j - i > 1, pending_star[i], run, int(j - i));
            i = j - 1;
        }
        pending.erase(pending.begin(), pending.begin() + long(upto));
        pending_star.erase(pending_star.begin(), pending_star.begin() + long(upto));
    }

    void flush() { keyboard_visits(pending.size()); }

    // The O-C lines after the last count of minima at the end of the log.
    void at_end() {
        bool lite =
            std::any_of(pending.begin(), pending.end(), [](const auto &m) { return m.lite; });
        if (!pending.empty() && !lite) {
            int first = pending.front().line, last = pending.back().last_line;
            std::string which =
                std::to_string(pending.size()) + " O-C lines of " + lines_text(first, last);
            if (cut) {
                // a visit of choice 5 from a file ends in its count record
                damaged(int(lines.size()) - 1,
                        "the log ends inside this line, before a count of "
                        "minima: the " +
                            which + " are kept as one file visit, marked incomplete");
                new_visit(true, pending_star.front(), pending, int(pending.size()), false);
                pending.clear();
                pending_star.clear();
                return;
            }
            if (pending.size() > 1)
                note(first, which + " after the last count of minima are taken for minima typed at "
                                    "the keyboard (a file visit cut off before its count cannot be "
                                    "told from them)");
        }
        flush();
    }

    const std::string &at(std::size_t i) const {
        static const std::string none;
        return i < lines.size() ? lines[i] : none;
    }

    // The fold list of choice 9 from its heading at line i; returns the last line used.
    std::size_t fold_list(std::size_t i) {
        FoldList f;
        f.number = int(log.folds.size()) + 1;
        f.line = int(i) + 1;
        f.star = star;
        // (F14.5,1X,I4,1X,F14.5,1X,F14.5,1X,F9.3,1X,F14.5)
        const std::string &r = at(i + 1);
        if (!(real_field(r, 0, 14, f.Tmean) && int_field(r, 15, 4, f.n) &&
              real_field(r, 50, 9, f.E) && real_field(r, 60, 14, f.Mcalc))) {
            damaged(int(i + 1), "damaged report record of choice 9, passed over");
            return i + 1;
        }
        std::size_t j = i + 2;
        if (!text_at(at(j), 0, "jd-przel, jasnosc, faza, j-org")) {
            damaged(int(j), "damaged heading of the list of choice 9, passed over");
            return j;
        }
        // (1X,F14.5,1X,F5.2,1X,F5.2,1X,F14.5), 2n rows
        for (int k = 0; k < 2 * f.n; ++k) {
            const std::string &row = at(j + 1);
            FoldRow fr;
            if (!(row.size() >= 27 && row[0] == ' ' && real_field(row, 1, 14, fr.converted) &&
                  real_field(row, 16, 5, fr.brightness) && real_field(row, 22, 5, fr.phase) &&
                  real_field(row, 28, 14, fr.original))) {
                damaged(int(j + 1), "damaged row of the list of choice 9, passed over");
                break;
            }
            // the phase has two decimals in the row: take it from the converted time
            if (star.P > 0)
                fr.phase = (fr.converted - f.Mcalc) / star.P;
            f.rows.push_back(fr);
            ++j;
        }
        log.folds.push_back(std::move(f));
        return j;
    }

    void run() {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string &s = lines[i];
            if (text_at(s, 0, " o-c= ")) {
                LoggedMinimum m;
                m.line = m.last_line = int(i) + 1;
                if (cut && i + 1 == lines.size()) {
                    m.damaged = true;
                    damaged(int(i), "O-C line cut off at the end of the log, passed over");
                } else if (!read_oc_line(s, m)) {
                    // it still counts among the minima of its visit
                    m.damaged = true;
                    damaged(int(i), "damaged O-C line, passed over; its visit is incomplete");
                }
                pending.push_back(m);
                pending_star.push_back(star);
            } else if (text_at(s, 0, "o-c2= ")) {
                LoggedMinimum m = pending.empty() ? LoggedMinimum{} : pending.back();
                if (pending.empty() || m.damaged || !read_oc2_line(s, at(i + 1), m)) {
                    damaged(int(i), "damaged O-C2 line, passed over");
                    continue;
                }
                m.has_oc2 = true;
                ++i; // its Mobs line
                m.last_line = int(i) + 1;
                pending.back() = m;
            } else if (text_at(s, 0, "ilosc minimow=")) {
                std::int32_t n = 0;
                bool readable =
                    !(cut && i + 1 == lines.size()) && int_field(s, 14, INT_W, n) && n >= 0;
                if (!readable) {
                    damaged(int(i), "damaged count of minima: the " +
                                        std::to_string(pending.size()) +
                                        " O-C lines since the last visit are kept as its file "
                                        "visit, marked incomplete");
                    n = std::int32_t(pending.size());
                }
                // the last n O-C lines are the file's; any before them were typed
                std::size_t take = std::min(pending.size(), std::size_t(n));
                if (take < std::size_t(n)) {
                    damaged(int(i), "count of minima " + std::to_string(n) + " after only " +
                                        std::to_string(take) +
                                        " O-C lines: the visit is incomplete");
                    readable = false;
                }
                keyboard_visits(pending.size() - take);
                LoggedStar s0 = pending.empty() ? star : pending_star.front();
                new_visit(true, s0, pending, n, readable);
                pending.clear();
                pending_star.clear();
            } else if (text_at(s, 0, "nowy *.cat:")) {
                i = accepted(i);
            } else if (is_data_record(s) && i > 0) {
                flush();
                LoggedStar next;
                next.name = trimmed(lines[i - 1].substr(0, 14));
                if (!read_data_record(s, next)) {
                    damaged(int(i), "damaged ephemeris data record, passed over");
                    continue;
                }
                // choice 1 follows its block with "m0=": M0 in full, and q
                const std::string &m0 = at(i + 1);
                if (text_at(m0, 0, "m0=")) {
                    double M0 = 0, P = 0, q = 0;
                    if (real_field(m0, 3, DOUBLE_W, M0) && text_at(m0, 28, " p=") &&
                        real_field(m0, 31, SINGLE_W, P) && text_at(m0, 46, " q=") &&
                        real_field(m0, 49, SINGLE_W, q)) {
                        next.M0 = M0;
                        next.q = q;
                    } else {
                        damaged(int(i + 1), "damaged ephemeris echo (m0=), passed over");
                    }
                    ++i;
                }
                star = next;
            } else if (LoggedStar lite; i > 0 && read_lite_star(lines[i - 1], s, lite)) {
                flush();
                lite.name = trimmed(lines[i - 1]);
                star = lite;
            } else if (text_at(s, 0, "sredni czas, n, JDmin, JDmax, srednie E i Mcalc")) {
                flush();
                i = fold_list(i);
            }
        }
        at_end();
    }

    // "nowy *.cat:" after the correction records of the last file visit: the new block.
    // Returns the last line used.
    std::size_t accepted(std::size_t i) {
        // liniowa poprawka efemerydy / delta p= ... delta m0= ... / wsp. korelacji= ...
        const std::string &d = at(i - 2 < i ? i - 2 : i);
        const std::string &r = at(i - 1 < i ? i - 1 : i);
        const std::string &name = at(i + 2);
        const std::string &data = at(i + 3);
        Visit *v = log.visits.empty() ? nullptr : &log.visits.back();
        LoggedStar next = star;
        next.name = trimmed(name.substr(0, std::min<std::size_t>(14, name.size())));
        if (v == nullptr || !v->from_file || i < 3 || !text_at(d, 0, "delta p=") ||
            !text_at(d, 33, "  delta m0=") || !real_field(d, 8, DOUBLE_W, v->dP) ||
            !real_field(d, 44, DOUBLE_W, v->dM0) || !text_at(r, 0, "wsp. korelacji=") ||
            !real_field(r, 15, SINGLE_W, v->r) || !is_data_record(data) ||
            !read_data_record(data, next)) {
            damaged(int(i), "damaged accepted correction (nowy *.cat), passed over");
            return i;
        }
        v->accepted = true;
        v->corrected = next;
        star = next; // q stays
        return i + 3;
    }
};

} // namespace

Log read_log(std::istream &in) {
    Reader r;
    std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t i = 0; i < all.size();) {
        std::size_t end = all.find_first_of("\r\n", i);
        if (end == std::string::npos) {
            r.lines.push_back(all.substr(i));
            r.cut = true;
            break;
        }
        r.lines.push_back(all.substr(i, end - i));
        // a CR LF log converted once more (text-mode transfers, unix2dos) ends in CR CR LF
        i = all.compare(end, 3, "\r\r\n") == 0 ? end + 3
            : all.compare(end, 2, "\r\n") == 0 ? end + 2
                                               : end + 1;
    }
    r.run();
    return std::move(r.log);
}

} // namespace plot
