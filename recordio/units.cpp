// File units: connecting, rewinding, closing, and the switch between reading and writing.
#include "units.h"
#include "error_numbers.h"
#include "recordio.h"
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rio::units {
static_assert(UNIT_COUNT == MAX_UNIT + 1);
constinit Unit table[UNIT_COUNT];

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

// Closes a unit's file; returns an error number when pending output could not be written.
int close_unit(Unit &u) {
    int err = ok;
    if (u.fp) {
        if (std::fflush(u.fp) != 0)
            err = write_failed;
        if (std::fclose(u.fp) != 0 && err == ok)
            err = write_failed;
    }
    u.fp = nullptr;
    u.connected = false;
    u.pending = false;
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

// Opens the named file for the unit; returns an error number.
int open_file(Unit &u, bool must_exist) {
    std::error_code ec;
    bool exists = std::filesystem::exists(u.name, ec);
    if (!exists && must_exist)
        return old_missing;
    if (exists && std::filesystem::is_directory(u.name, ec))
        return access_denied;
    errno = 0;
    if (exists) {
        u.fp = std::fopen(u.name, "r+b");
        u.read_only = false;
        if (!u.fp && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            u.fp = std::fopen(u.name, "rb");
            u.read_only = true;
        }
        if (!u.fp)
            return open_error(errno, false);
    } else {
        u.fp = std::fopen(u.name, "w+b");
        u.read_only = false;
        if (!u.fp)
            return open_error(errno, true);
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
    char wanted[NAME_MAX + 1];
    take_name(name, wanted);
    if (u->connected) {
        if (same_file(wanted, u->name))
            return; // the same file again: the unit keeps its position
        if (int err = close_unit(*u))
            report_file(err, unit, at);
    }
    std::memcpy(u->name, wanted, sizeof wanted);
    if (int err = open_file(*u, must_exist)) {
        u->connected = false;
        report_file(err, unit, at);
    }
    u->keep_backup = keep_backup;
}

} // namespace

Unit &console_out() { return con_out_unit; }
Unit &console_in() { return con_in_unit; }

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
    long pos = position(u);
    if (std::fflush(u.fp) != 0)
        return write_failed;
    std::fseek(u.fp, pos, SEEK_SET);
    // only the first write of the connection may keep a backup
    bool backup = u.keep_backup;
    u.keep_backup = false;
    std::error_code ec;
    if (std::filesystem::is_regular_file(u.name, ec)) {
        auto size = std::filesystem::file_size(u.name, ec);
        if (!ec && size > static_cast<std::uintmax_t>(pos)) {
            // kept before anything is lost: a backup that fails leaves the file whole
            if (backup) {
                if (int err = numbered_backup(u.name))
                    return err;
            }
            std::filesystem::resize_file(u.name, static_cast<std::uintmax_t>(pos), ec);
            if (ec)
                return write_failed;
        }
    }
    u.loaded = false;
    u.ahead_len = u.ahead_pos = 0;
    u.last = Last::writing;
    return ok;
}

int flush_files(int &failed_unit) {
    for (int i = 1; i <= MAX_UNIT; ++i) {
        Unit &u = table[i];
        if (u.connected && u.pending) {
            u.pending = false;
            if (std::fflush(u.fp) != 0) {
                failed_unit = i;
                return write_failed;
            }
        }
    }
    return ok;
}

} // namespace rio::units

namespace rio {

void connect(int unit, std::string_view name, Where at) {
    units::do_connect(unit, name, false, false, at);
}

void connect_keeping_backup(int unit, std::string_view name, Where at) {
    units::do_connect(unit, name, false, true, at);
}

void connect_old(int unit, std::string_view name, Where at) {
    units::do_connect(unit, name, true, false, at);
}

void rewind(int unit, Where at) {
    units::Unit *u = units::file_unit(unit);
    if (!u || unit == CONSOLE || !u->connected)
        report_file(not_connected, unit, at);
    if (u->pending || u->last == units::Last::writing) {
        u->pending = false;
        if (std::fflush(u->fp) != 0)
            report_file(write_failed, unit, at);
    }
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
    u->read_only = true;
    u->connected = true;
    units::reset_position(*u);
}

} // namespace rio
