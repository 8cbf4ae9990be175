// File units: connecting, rewinding, closing, and the switch between reading and writing.
#include "units.h"
#include "error_numbers.h"
#include "recordio.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rio::units {
static_assert(UNIT_COUNT == MAX_UNIT + 1);
constinit Unit table[UNIT_COUNT];
int reason = 0;

namespace {

constinit Unit con_out_unit;
constinit Unit con_in_unit;

// The file name of a connection: from the first non-blank character up to the next blank.
void take_name(std::string_view given, char (&name)[NAME_MAX + 1]) {
    std::size_t i = 0;
    while (i < given.size() && given[i] == ' ')
        ++i;
    int n = 0;
    while (i < given.size() && given[i] != ' ' && given[i] != '\0' && n < NAME_MAX)
        name[n++] = given[i++];
    name[n] = '\0';
}

void reset_position(Unit &u) {
    u.last = Last::none;
    u.records = 0;
    u.eof = false;
    u.loaded = false;
    u.loaded_raw = 0;
    u.after_cr = false;
    u.line_has_chars = false;
    u.in_col = 0;
    u.ahead_len = u.ahead_pos = 0;
}

// Closes a unit's file; returns an error number when written records could not be
// handed on.
int close_unit(Unit &u) {
    int err = ok;
    if (u.fp) {
        err = hand_on(u);
        if (std::fclose(u.fp) != 0 && err == ok) {
            reason = errno;
            err = write_failed;
        }
    }
    u.fp = nullptr;
    u.fd = -1;
    u.connected = false;
    u.is_log = false;
    u.reads_log = false;
    return err;
}

int open_error(int e, bool creating) {
    switch (e) {
    case EMFILE:
    case ENFILE:
        return too_many_files;
    case ENOENT:
    case ENOTDIR:
        return creating ? no_directory : old_missing;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return creating ? cannot_create : access_denied;
    default:
        return cannot_create;
    }
}

bool same_open_file(const Unit &a, const Unit &b) {
    return a.dev == b.dev && a.ino == b.ino;
}

// Opens the named file for the unit; returns an error number.
int open_file(Unit &u, bool must_exist) {
    struct stat st;
    bool exists = ::stat(u.name, &st) == 0;
    if (!exists && must_exist)
        return old_missing;
    if (exists && S_ISDIR(st.st_mode)) {
        reason = EISDIR;
        return access_denied;
    }
    // never O_TRUNC: a file another run created meanwhile keeps what it holds
    u.read_only = false;
    int fd = ::open(u.name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && exists && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = ::open(u.name, O_RDONLY | O_CLOEXEC);
        u.read_only = true;
    }
    if (fd < 0) {
        reason = errno;
        return open_error(errno, !exists);
    }
    u.fp = ::fdopen(fd, u.read_only ? "rb" : "r+b");
    if (!u.fp) {
        reason = errno;
        ::close(fd);
        return too_many_files;
    }
    u.fd = fd;
    u.written_len = 0;
    u.is_log = false;
    u.reads_log = false;
    u.dev = 0;
    u.ino = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        u.dev = st.st_dev;
        u.ino = st.st_ino;
        for (int i = 1; i < UNIT_COUNT; ++i)
            if (&table[i] != &u && table[i].connected && table[i].is_log &&
                same_open_file(table[i], u))
                u.reads_log = true;
    }
    u.connected = true;
    reset_position(u);
    return ok;
}

bool same_file(const char *a, const char *b) {
    std::error_code ec;
    bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

void do_connect(int unit, std::string_view name, bool must_exist, bool keep_backup, Where at) {
    Unit *u = file_unit(unit);
    if (!u || unit == CONSOLE)
        report_file(not_connected, unit, at);
    reason = 0;
    char wanted[NAME_MAX + 1];
    take_name(name, wanted);
    u->named_line = at.line();
    u->named_file = at.file_name();
    if (u->connected) {
        if (same_file(wanted, u->name))
            return; // the same file again: the unit keeps its position
        if (int err = close_unit(*u))
            report_file(err, unit, at);
    }
    std::memcpy(u->name, wanted, sizeof wanted);
    if (wanted[0] == '\0')
        report_file(no_name, unit, at);
    if (int err = open_file(*u, must_exist)) {
        u->connected = false;
        report_file(err, unit, at);
    }
    u->keep_backup = keep_backup;
}

} // namespace

Unit &console_out() {
    return con_out_unit;
}
Unit &console_in() {
    return con_in_unit;
}

Unit &no_unit() {
    static constinit Unit none;
    return none;
}

long position(Unit &u) {
    long pos = std::ftell(u.fp);
    if (u.loaded)
        pos -= u.loaded_raw;
    pos -= u.ahead_len - u.ahead_pos;
    return pos < 0 ? 0 : pos;
}

int start_writing(Unit &u) {
    if (u.read_only)
        return read_only_write;
    if (u.last == Last::writing)
        return ok;
    reason = 0;
    long pos = position(u);
    // The stream lets go of the bytes it holds: from here the descriptor cuts and writes
    // the file behind it, and the stream is sought afresh before it reads again. Seeking it
    // here would fill its buffer with bytes past pos that the cut and the writes change,
    // and a later seek within that buffer would read them back.
    if (std::fflush(u.fp) != 0) {
        reason = errno;
        return write_failed;
    }
    // records go to the descriptor from here, at the position the reads left
    ::lseek(u.fd, pos, SEEK_SET);
    // only the first write of the connection may keep a backup
    bool backup = u.keep_backup;
    u.keep_backup = false;
    // the open file itself is looked at, kept and cut, whatever its name names by now
    struct stat st;
    if (::fstat(u.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > pos) {
        // kept before anything is lost: a backup that fails leaves the file whole
        if (backup) {
            if (int err = numbered_backup(u, st.st_size))
                return err;
        }
        if (::ftruncate(u.fd, pos) != 0) {
            reason = errno;
            return write_failed;
        }
    }
    u.loaded = false;
    u.ahead_len = u.ahead_pos = 0;
    u.last = Last::writing;
    return ok;
}

int hand_on(Unit &u) {
    busy = busy + 1;
    int err = ok;
    const char *p = u.written;
    std::size_t left = static_cast<std::size_t>(u.written_len);
    while (left > 0) {
        ssize_t n = ::write(u.fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = n < 0 ? errno : EIO;
            err = write_failed;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    u.written_len = 0; // what failed is not tried again
    busy = busy - 1;
    return err;
}

int flush_files(int &failed_unit) {
    for (int i = 1; i <= MAX_UNIT; ++i) {
        Unit &u = table[i];
        if (u.connected && u.written_len > 0) {
            if (int err = hand_on(u)) {
                failed_unit = i;
                return err;
            }
        }
    }
    return ok;
}

void close_quietly() {
    for (int i = 1; i <= MAX_UNIT; ++i) {
        Unit &u = table[i];
        if (u.connected && u.fp) {
            (void)hand_on(u);
            std::fclose(u.fp);
            u.fp = nullptr;
            u.fd = -1;
            u.connected = false;
        }
    }
}

} // namespace rio::units

namespace rio {

void connect(int unit, std::string_view name, Where at) {
    units::do_connect(unit, name, false, false, at);
}

void connect_log(int unit, std::string_view name, LogPolicy policy, Where at) {
    units::do_connect(unit, name, false, policy.numbered_backup, at);
    units::Unit &u = *units::file_unit(unit);
    if (policy.held && u.dev != 0 && !u.is_log) {
        // held by the open file: a second run finds it so however it names the file
        if (::flock(u.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            units::close_unit(u);
            report_file(held_elsewhere, unit, at);
        }
    }
    u.is_log = true;
    u.reads_log = false;
    for (int i = 1; i <= MAX_UNIT; ++i) {
        units::Unit &other = *units::file_unit(i);
        if (i != unit && other.connected && other.dev != 0 && other.dev == u.dev &&
            other.ino == u.ino)
            other.reads_log = true;
    }
}

void connect_old(int unit, std::string_view name, Where at) {
    units::do_connect(unit, name, true, false, at);
}

void rewind(int unit, Where at) {
    units::Unit *u = units::file_unit(unit);
    if (!u || unit == CONSOLE || !u->connected)
        report_file(not_connected, unit, at);
    if (int err = units::hand_on(*u))
        report_file(err, unit, at);
    // the stream lets go of its buffer first, so that the seek reads the file as it stands
    // (another unit of the file may have written it meanwhile), not the bytes held
    std::fflush(u->fp);
    std::fseek(u->fp, 0, SEEK_SET);
    std::clearerr(u->fp);
    units::reset_position(*u);
}

// Defined with the console: ends the open console line.
void end_console_line();

void close_all(Where at) {
    int failed = -1;
    int first_err = ok;
    for (int i = 1; i <= MAX_UNIT; ++i) {
        units::Unit &u = *units::file_unit(i);
        if (u.connected) {
            int err = units::close_unit(u);
            if (err && first_err == ok) {
                first_err = err;
                failed = i;
            }
        }
    }
    end_console_line();
    if (first_err)
        report_file(first_err, failed, at);
    if (std::ferror(stdout)) {
        units::reason = errno;
        report_file(write_failed, CONSOLE, at);
    }
    units::act_on_signal(); // a signal that came while the last records were handed on
}

void connect_stream(int unit, std::FILE *fp, std::string_view name, Where at) {
    units::Unit *u = units::file_unit(unit);
    if (!u || unit == CONSOLE || !fp)
        report_file(not_connected, unit, at);
    if (u->connected)
        if (int err = units::close_unit(*u))
            report_file(err, unit, at);
    std::snprintf(u->name, sizeof u->name, "%.*s", int(name.size()), name.data());
    u->fp = fp;
    u->fd = ::fileno(fp);
    u->written_len = 0;
    u->dev = 0;
    u->ino = 0;
    u->is_log = false;
    u->reads_log = false;
    u->read_only = true;
    u->connected = true;
    units::reset_position(*u);
}

bool connect_existing(int unit, const std::string &path, std::string_view name, Where at) {
    std::FILE *fp = std::fopen(path.c_str(), "rb");
    if (!fp)
        return false;
    connect_stream(unit, fp, name, at);
    return true;
}

} // namespace rio
