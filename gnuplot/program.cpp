// Finding gnuplot once, and running it without a shell.
#include "gnuplot.h"
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gnuplot {

namespace {

// An absolute path to a regular file that may be run, or empty.
std::string runnable(const std::string &p) {
    if (p.empty())
        return {};
    std::error_code ec;
    std::filesystem::path a = std::filesystem::absolute(p, ec);
    struct stat st;
    // Directories usually carry the execute bit too, so access alone would let them through.
    if (ec || stat(a.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(a.c_str(), X_OK) != 0)
        return {};
    return a.lexically_normal().string();
}

} // namespace

namespace {

// A program name without '/' on PATH, each entry (relative ones too) made absolute now.
std::string on_path(const std::string &name) {
    const char *path = std::getenv("PATH");
    std::string all = path ? path : "";
    // The test is <= so that an empty entry at the end is also tried: "/a:" gives "/a" and then
    // "", which stands for the current directory. With PATH unset the loop is not entered.
    for (std::size_t start = 0; path && start <= all.size();) {
        std::size_t end = std::min(all.find(':', start), all.size());
        std::string dir = all.substr(start, end - start);
        if (std::string p = runnable((dir.empty() ? "." : dir) + "/" + name); !p.empty())
            return p;
        start = end + 1;
    }
    return {};
}

} // namespace

std::string find_program(const std::string &given) {
    // A program given by the user is final: if it cannot be run the result is empty, with no
    // fallback to another gnuplot.
    if (!given.empty())
        return given.find('/') == std::string::npos ? on_path(given) : runnable(given);
    if (std::string p = on_path("gnuplot"); !p.empty())
        return p;
#ifdef ECLIPTA_GNUPLOT
    return runnable(ECLIPTA_GNUPLOT);
#else
    return {};
#endif
}

std::string run(const std::string &program, const std::string &script) {
    std::filesystem::path p(script);
    std::string dir = p.parent_path().string();
    // "./" keeps a name that begins with '-' from being read as an option
    std::string name = "./" + p.filename().string();
    // Only the child changes directory, so the caller's relative paths keep their meaning. The
    // program must already be absolute, because execv comes after the chdir.
    pid_t pid = fork();
    if (pid < 0)
        return "gnuplot could not be started";
    if (pid == 0) {
        if (!dir.empty() && chdir(dir.c_str()) != 0)
            _exit(126);
        const char *argv[] = {program.c_str(), name.c_str(), nullptr};
        execv(program.c_str(), const_cast<char *const *>(argv));
        // _exit leaves out the exit handlers and the stdio buffers copied from the parent, whose
        // pending output would otherwise appear twice.
        _exit(127);
    }
    int status = 0;
    // A signal may interrupt the wait; giving up then would leave the child unreaped.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return "gnuplot was lost";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    // 127 is the child's own code for a failed execv. A failed chdir (126) falls through to the
    // general message.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return program + " could not be run";
    return "gnuplot failed on " + script;
}

std::string terminal(const std::string &format, int width, int height, const std::string &picture) {
    std::string size = std::to_string(width) + "," + std::to_string(height);
    // Any format other than svg and pdf gives png. The pdf sizes are cut to five characters: 1050
    // becomes 10.500000 and then "10.50in".
    std::string t;
    if (format == "svg")
        t = "set terminal svg size " + size + " dynamic font 'sans,11'\n";
    else if (format == "pdf")
        t = "set terminal pdfcairo size " + std::to_string(width / 100.0).substr(0, 5) + "in," +
            std::to_string(height / 100.0).substr(0, 5) + "in font 'sans,8'\n";
    else
        t = "set terminal pngcairo size " + size + " font 'sans,10'\n";
    return t + "set encoding utf8\nset output " + file_literal(picture) + "\n";
}

} // namespace gnuplot
