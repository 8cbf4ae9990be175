// The signals that end a run at the user's wish (SIGINT, SIGTERM, SIGHUP): the records
// the console has shown stay whole in their files. The handler itself hands on the
// records written, with write(2) alone, wherever the layer stands between records; in
// the few places where it does not, the signal is noted and the layer acts on it at the
// next record boundary.
#include "recordio.h"
#include "units.h"
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace rio::units {

volatile std::sig_atomic_t busy = 0;
volatile std::sig_atomic_t owed = 0;
volatile std::sig_atomic_t noted = 0;

namespace {

bool screen_is_terminal = false;

void put(int fd, const char *text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

const char *signal_name(int sig) {
    switch (sig) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

void on_signal(int sig) {
    // a signal that comes again while the last record is on its way ends the run at once
    if (busy || (owed && !noted)) {
        if (!noted)
            noted = sig;
        return;
    }
    stop_now(sig);
}

} // namespace

void stop_now(int sig) {
    const char *log = nullptr;
    for (int i = 1; i < UNIT_COUNT; ++i) {
        Unit &u = table[i];
        if (!u.connected)
            continue;
        for (int at = 0; at < u.written_len;) {
            ssize_t n = ::write(u.fd, u.written + at, static_cast<std::size_t>(u.written_len - at));
            if (n <= 0)
                break;
            at += static_cast<int>(n);
        }
        u.written_len = 0;
        if (u.is_log && !log)
            log = u.name;
    }
    if (screen_is_terminal)
        put(STDOUT_FILENO, "\r\n"); // the message on a line of its own
    put(STDERR_FILENO, "Stopped by ");
    put(STDERR_FILENO, signal_name(sig));
    if (log) {
        put(STDERR_FILENO, ": ");
        put(STDERR_FILENO, log);
        put(STDERR_FILENO, " holds every record shown");
    }
    put(STDERR_FILENO, "\n");
    ::_exit(128 + sig);
}

} // namespace rio::units

namespace rio {

void end_on_signals() {
    units::screen_is_terminal = ::isatty(STDOUT_FILENO) == 1;
    struct sigaction action {};
    action.sa_handler = units::on_signal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, sig);
    action.sa_flags = SA_RESTART; // a noted signal lets the write or read under way go on
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace rio
