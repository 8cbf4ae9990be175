// Numbered backups in the GNU form, name.~1~, name.~2~, ...: what a log held before the
// run that starts it afresh. The copy is made from the open file into a file without a
// name, flushed to the disk and only then given its number, so a backup is whole or
// absent, whenever the run is stopped.
#include "error_numbers.h"
#include "units.h"
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rio::units {

namespace {

namespace fs = std::filesystem;

constexpr int MAX_TRIES = 1000; // numbers taken meanwhile by another process

// The number N of a file name base.~N~ (N all digits); false for any other name.
bool backup_number(const std::string &file, const std::string &base, std::uint64_t &n) {
    std::string lead = base + ".~";
    if (file.size() < lead.size() + 2 || file.compare(0, lead.size(), lead) != 0 ||
        file.back() != '~')
        return false;
    n = 0;
    for (std::size_t i = lead.size(); i + 1 < file.size(); ++i) {
        char c = file[i];
        if (c < '0' || c > '9')
            return false;
        if (n > (UINT64_MAX - 9) / 10)
            return false; // a number no run will reach: the next is taken as usual
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// The path the backup is named after: the file's own, the target of a symbolic link;
// the name itself when it no longer names the open file (moved away meanwhile).
std::string own_path(const Unit &u) {
    struct stat st;
    if (::lstat(u.name, &st) != 0 || !S_ISLNK(st.st_mode))
        return u.name;
    std::string path = u.name;
    if (char *real = ::realpath(u.name, nullptr)) {
        if (::stat(real, &st) == 0 && st.st_dev == u.dev && st.st_ino == u.ino)
            path = real;
        std::free(real);
    }
    return path;
}

// Copies the first size bytes of the file from into the file to; false on a failure.
bool copy_into(int from, int to, long long size) {
    static char buffer[1 << 16];
    long long at = 0;
    while (at < size) {
        std::size_t want = size - at < static_cast<long long>(sizeof buffer)
                               ? static_cast<std::size_t>(size - at)
                               : sizeof buffer;
        ssize_t got = ::pread(from, buffer, want, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0 ? (errno = EIO, false) : false; // the file shrank meanwhile
        for (ssize_t put = 0; put < got;) {
            ssize_t n = ::write(to, buffer + put, static_cast<std::size_t>(got - put));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n == 0 ? (errno = EIO, false) : false;
            put += n;
        }
        at += got;
    }
    return true;
}

// Gives the whole copy a name; false, with errno, when it cannot. EEXIST: taken.
bool name_copy(int copy, const std::string &temp, const std::string &name) {
    if (temp.empty()) {
        std::string self = "/proc/self/fd/" + std::to_string(copy);
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    if (::link(temp.c_str(), name.c_str()) == 0)
        return true;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    // a file system without hard links: a rename that never replaces
    return ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace

int numbered_backup(const Unit &u, long long size) {
    fs::path path(own_path(u));
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string base = path.filename().string();

    std::error_code ec;
    std::uint64_t highest = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::uint64_t n = 0;
        if (backup_number(it->path().filename().string(), base, n) && n > highest)
            highest = n;
    }
    if (ec) {
        reason = ec.value();
        return backup_failed;
    }
    struct stat st;
    if (::fstat(u.fd, &st) != 0) {
        reason = errno;
        return backup_failed;
    }

    // a file without a name where the system has them (it vanishes with a stopped run),
    // a hidden temporary one elsewhere
    std::string temp;
    int copy = -1;
    bool unnamed = ::access("/proc/self/fd", X_OK) == 0;
    if (unnamed)
        copy = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // a directory that takes no file at all fails here once and for all
    if (copy < 0 && (!unnamed || (errno != EACCES && errno != EROFS && errno != ENOENT))) {
        temp = (dir / ("." + base + ".~backup~XXXXXX")).string();
        copy = ::mkostemp(temp.data(), O_CLOEXEC);
        if (copy < 0)
            temp.clear();
    }
    if (copy < 0) {
        reason = errno;
        return backup_failed;
    }
    // the owner (where the run may give it) and the permissions of the log
    if (::fchown(copy, st.st_uid, st.st_gid) != 0 &&
        ::fchown(copy, static_cast<uid_t>(-1), st.st_gid) != 0) {
        // kept by the one who runs: the permissions below still hold
    }
    bool done = ::fchmod(copy, st.st_mode & 07777) == 0 && copy_into(u.fd, copy, size);
    // the backup tells when its run last wrote
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    done = done && ::futimens(copy, times) == 0 && ::fsync(copy) == 0;
    std::string name;
    if (done) {
        done = false;
        for (int k = 1; k <= MAX_TRIES && !done && highest + k > highest; ++k) {
            name = path.string() + ".~" + std::to_string(highest + k) + "~";
            done = name_copy(copy, temp, name);
            if (!done && errno != EEXIST)
                break;
        }
    }
    int failure = done ? 0 : errno;
    if (!temp.empty())
        ::unlink(temp.c_str());
    ::close(copy);
    if (done) {
        // the name on the disk before the log is cut
        int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (d >= 0) {
            ::fsync(d);
            ::close(d);
        }
        return ok;
    }
    reason = failure ? failure : EEXIST;
    return backup_failed;
}

} // namespace rio::units
