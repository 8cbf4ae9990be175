// Writing a run's files, never over an input and never into anything but a plain file,
// then drawing its pictures.
#include "gnuplot.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace gnuplot {

// Control characters are refused anywhere in the path, but the pipe test looks only at the last
// component: "out/|x" is refused, while "|d/x" passes. An empty path, or a prefix ending in '/',
// has an empty last component and passes.
std::string output_name_fault(std::string_view path) {
    for (char c : path) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20, so
        // without the cast every accented letter would be refused.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return "a control character";
    }
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!last.empty() && (last[0] == '|' || last[0] == '<'))
        return std::string("a file name beginning with '") + last[0] + "'";
    return {};
}

void Job::input(const std::string &path) {
    inputs_.push_back(path);
}

void Job::file(const std::string &path, const std::string &text) {
    items_.push_back({path, text, false, {}});
}

void Job::picture(const std::string &script, const std::string &picture) {
    // The picture's own name goes in path, so finish checks it against the inputs like any written
    // file.
    items_.push_back({picture, {}, true, script});
}

namespace {

// A name as the absolute path it will have once its missing directories are made.
std::filesystem::path where(const std::string &p) {
    std::error_code ec;
    std::filesystem::path a = std::filesystem::absolute(p, ec);
    // Resolves links in the part of the path that exists and tidies the rest by text, so a file
    // not yet made can still be compared.
    std::filesystem::path w = std::filesystem::weakly_canonical(a, ec);
    return ec ? a.lexically_normal() : w;
}

// The same file: one inode, or (for a name not yet made) the same absolute name.
bool same_file(const std::string &a, const std::string &b) {
    struct stat sa, sb;
    // Following links means that a symbolic or hard link to an input counts as that input. The
    // device is compared too, because inode numbers repeat between file systems.
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return where(a) == where(b);
}

std::string reason(int error) {
    return std::strerror(error);
}

// Makes the directories of a path; empty or the reason.
std::string make_parent(const std::string &path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return ec ? "cannot make the directory " + parent.string() + ": " + ec.message() : "";
}

// Writes a plain file (never a pipe or a device that happens to have the name); empty or
// what went wrong.
std::string write_plain(const std::string &path, const std::string &text) {
    // O_TRUNC is left out on purpose: nothing may be emptied before the check below. O_NONBLOCK
    // keeps the open from waiting on a pipe without a reader, and O_CLOEXEC keeps the descriptor
    // out of gnuplot.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return "cannot write " + path + ": " + reason(errno);
    struct stat st;
    // Checked on the open descriptor, so the file judged here is the very one written.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return "cannot write " + path + ": not a plain file";
    }
    std::string why;
    if (ftruncate(fd, 0) != 0)
        why = reason(errno);
    // A write may take only part of the text, so the loop goes on from done. A write of 0 bytes is
    // reported as a full disk, since retrying could loop forever.
    for (std::size_t done = 0; why.empty() && done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            why = reason(n < 0 ? errno : ENOSPC);
        else
            done += std::size_t(n);
    }
    // Some file systems report a failed write only at close; an earlier reason is kept.
    if (close(fd) != 0 && why.empty())
        why = reason(errno);
    return why.empty() ? "" : "cannot write " + path + ": " + why;
}

} // namespace

Outcome Job::finish(const std::string &program, bool draw) const {
    Outcome o;
    // Every item passes both checks before the second loop starts, so a refusal leaves the disk
    // untouched.
    for (const Item &item : items_) {
        std::string fault = output_name_fault(item.path);
        if (!fault.empty()) {
            o.status = EXIT_NOT_WRITTEN;
            o.why = "refused to write " + item.path + ": " + fault;
            return o;
        }
        for (const std::string &in : inputs_)
            if (same_file(item.path, in)) {
                o.status = EXIT_NOT_WRITTEN;
                o.why = "refused to write " + item.path + ": it is the input " + in +
                        "; nothing written (choose another name or prefix)";
                return o;
            }
    }
    for (const Item &item : items_) {
        if (!item.is_picture) {
            std::string why = make_parent(item.path);
            if (why.empty())
                why = write_plain(item.path, item.text);
            // Stops at the first failure. Files written earlier stay on disk and are listed in
            // o.written.
            if (!why.empty()) {
                o.status = EXIT_NOT_WRITTEN;
                o.why = why;
                return o;
            }
            o.written.push_back(item.path);
            continue;
        }
        if (!draw)
            continue;
        if (program.empty()) {
            o.status = EXIT_NOT_DRAWN;
            o.why = "gnuplot not found: install gnuplot (Debian: apt-get install gnuplot-nox) and "
                    "run 'gnuplot " +
                    std::filesystem::path(item.script).filename().string() + "' beside the table";
            continue;
        }
        std::string why = run(program, item.script);
        // A failed picture does not stop the rest. A later success leaves the status as it is, and
        // a later failure replaces the reason.
        if (!why.empty()) {
            o.status = EXIT_NOT_DRAWN;
            o.why = why;
            continue;
        }
        o.written.push_back(item.path);
    }
    return o;
}

} // namespace gnuplot
