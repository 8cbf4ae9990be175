#include "output.h"
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace plot {

std::string file_stem(const std::string &name) {
    std::string s;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'A' && u <= 'Z')
            s += char(u - 'A' + 'a');
        else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '+')
            s += char(u);
        else if ((u == ' ' || u == '-') && !s.empty() && s.back() != '-')
            s += '-';
    }
    while (!s.empty() && s.back() == '-')
        s.pop_back();
    return s.empty() ? "star" : s;
}

std::string out_path(const Output &o, const std::string &stem, const std::string &kind,
                     const std::string &extension) {
    std::string path = o.prefix + stem + "." + kind + "." + extension;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return path;
}

std::string base_name(const std::string &path) {
    return std::filesystem::path(path).filename().string();
}

std::string gp_quote(const std::string &s) {
    std::string q = "'";
    for (char c : s) {
        // a single-quoted gnuplot string knows one escape: '' for '
        if (c == '\'')
            q += "''";
        else if (c == '\n' || c == '\r')
            q += ' ';
        else
            q += c;
    }
    return q + "'";
}

std::string harmless(std::string t) {
    for (char &c : t)
        c = c == '"' || c == '`' ? '\'' : c == '\\' ? '/' : c;
    return t;
}

std::string gp_terminal(const Output &o, const std::string &picture) {
    std::string size = std::to_string(o.width) + "," + std::to_string(o.height);
    std::string t;
    if (o.format == "svg")
        t = "set terminal svg size " + size + " dynamic font 'sans,11'\n";
    else if (o.format == "pdf")
        t = "set terminal pdfcairo size " + std::to_string(o.width / 100.0).substr(0, 5) + "in," +
            std::to_string(o.height / 100.0).substr(0, 5) + "in font 'sans,8'\n";
    else
        t = "set terminal pngcairo size " + size + " font 'sans,10'\n";
    return t + "set encoding utf8\nset output " + gp_quote(picture) + "\n";
}

bool write_text(const std::string &path, const std::string &text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    return bool(f);
}

namespace {

bool executable(const std::string &p) {
    return !p.empty() && access(p.c_str(), X_OK) == 0;
}

} // namespace

std::string find_gnuplot(const Output &o) {
    if (!o.gnuplot.empty())
        return executable(o.gnuplot) ? o.gnuplot : std::string();
    if (const char *path = std::getenv("PATH")) {
        std::string all(path);
        std::size_t start = 0;
        while (start <= all.size()) {
            std::size_t end = all.find(':', start);
            if (end == std::string::npos)
                end = all.size();
            std::string dir = all.substr(start, end - start);
            std::string candidate = (dir.empty() ? "." : dir) + "/gnuplot";
            if (executable(candidate))
                return candidate;
            start = end + 1;
        }
    }
#ifdef ECLIPTA_GNUPLOT
    if (executable(ECLIPTA_GNUPLOT))
        return ECLIPTA_GNUPLOT;
#endif
    return {};
}

namespace {

// gnuplot on the script, in the script's directory: an argument vector, no shell, so no
// file name can be taken for a command. Returns an empty text or what went wrong.
std::string run_gnuplot(const std::string &program, const std::string &script) {
    std::filesystem::path p(script);
    std::string dir = p.parent_path().string();
    std::string name = p.filename().string();
    pid_t pid = fork();
    if (pid < 0)
        return "gnuplot could not be started";
    if (pid == 0) {
        if (!dir.empty() && chdir(dir.c_str()) != 0)
            _exit(127);
        const char *argv[] = {program.c_str(), name.c_str(), nullptr};
        execv(program.c_str(), const_cast<char *const *>(argv));
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return "gnuplot was lost";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    return "gnuplot failed on " + script;
}

} // namespace

void draw(const Output &o, const std::string &table, const std::string &table_text,
          const std::string &script, const std::string &script_text, const std::string &picture,
          Written &w) {
    if (!write_text(table, table_text)) {
        w.pictures_missing = true;
        w.why = "cannot write " + table;
        return;
    }
    w.files.push_back(table);
    if (!write_text(script, script_text)) {
        w.pictures_missing = true;
        w.why = "cannot write " + script;
        return;
    }
    w.files.push_back(script);
    if (!o.draw)
        return;
    std::string program = find_gnuplot(o);
    if (program.empty()) {
        w.pictures_missing = true;
        w.why = "gnuplot not found: install gnuplot (Debian: apt-get install gnuplot-nox) and run "
                "'gnuplot " +
                base_name(script) + "' beside the table";
        return;
    }
    std::string err = run_gnuplot(program, script);
    if (!err.empty()) {
        w.pictures_missing = true;
        w.why = err;
        return;
    }
    std::string pic = (std::filesystem::path(script).parent_path() / picture).string();
    w.files.push_back(pic);
}

} // namespace plot
