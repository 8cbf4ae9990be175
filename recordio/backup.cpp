// Numbered backups in the GNU form, name.~1~, name.~2~, ...: what a log held before the
// run that starts it afresh.
#include "error_numbers.h"
#include "units.h"
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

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

// Copies the whole of from into the new file to; false on any failure.
bool copy_into(std::FILE *from, std::FILE *to) {
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, from)) > 0)
        if (std::fwrite(buffer, 1, n, to) != n)
            return false;
    return !std::ferror(from) && std::fflush(to) == 0;
}

} // namespace

int numbered_backup(const char *name) {
    fs::path path(name);
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string base = path.filename().string();

    std::error_code ec;
    std::uint64_t highest = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::uint64_t n = 0;
        if (backup_number(it->path().filename().string(), base, n) && n > highest)
            highest = n;
    }
    if (ec)
        return backup_failed;

    std::FILE *from = std::fopen(name, "rb");
    if (!from)
        return backup_failed;
    // "x": created here or not at all, so an existing backup is never overwritten
    std::string backup;
    std::FILE *to = nullptr;
    for (int k = 1; k <= MAX_TRIES && !to && highest + k > highest; ++k) {
        backup = std::string(name) + ".~" + std::to_string(highest + k) + "~";
        errno = 0;
        to = std::fopen(backup.c_str(), "wbx");
        if (!to && errno != EEXIST)
            break;
    }
    if (!to) {
        std::fclose(from);
        return backup_failed;
    }
    // the backup may be read by those who may read the log, before it holds anything
    fs::file_status status = fs::status(name, ec);
    if (!ec)
        fs::permissions(backup, status.permissions() & fs::perms::all, ec);
    bool copied = copy_into(from, to);
    std::fclose(from);
    if (std::fclose(to) != 0)
        copied = false;
    if (!copied) {
        std::remove(backup.c_str()); // no half backup left behind
        return backup_failed;
    }
    // the backup tells when its run last wrote
    fs::file_time_type written = fs::last_write_time(name, ec);
    if (!ec)
        fs::last_write_time(backup, written, ec);
    return ok;
}

} // namespace rio::units
