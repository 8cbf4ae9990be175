"""Runs a built program on a real pseudo-terminal in a fresh directory: keys go in as a
terminal sends them, everything the program shows on the terminal comes back as bytes."""

import fcntl
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "dialogue"))
import harness  # noqa: E402  (paths of the programs, expected records)

ECLIPTA, LITE = harness.ECLIPTA, harness.LITE
LINE_EDITING = os.environ.get("ECLIPTA_LINE_EDITING", "OFF").upper() in ("ON", "1", "TRUE")

# Keys as an xterm sends them.
ENTER, TAB, CTRL_D = b"\r", b"\t", b"\x04"
LEFT, UP = b"\x1b[D", b"\x1b[A"


def iso_8859_2_locale(into):
    """Builds pl_PL.ISO-8859-2 in the directory `into` (for LOCPATH); None when localedef
    or the locale sources are missing."""
    if not shutil.which("localedef"):
        return None
    r = subprocess.run(["localedef", "-i", "pl_PL", "-f", "ISO-8859-2", os.path.join(into, "pl_PL.ISO-8859-2")],
                       capture_output=True)
    return "pl_PL.ISO-8859-2" if r.returncode == 0 else None


def wait_for_editor(fd, timeout=10):
    """Waits until the terminal of fd echoes no more: the line editor then reads the keys
    itself. It shows its prompt a moment before it takes the terminal, and a key typed in
    that moment would be shown twice, by the terminal and again by the editor."""
    end = time.monotonic() + timeout
    while termios.tcgetattr(fd)[3] & termios.ECHO:
        if time.monotonic() > end:
            raise AssertionError("the line editor never took the terminal")
        time.sleep(0.005)


class Terminal:
    """One run of a program on a pseudo-terminal (100 columns), standard input, output and
    error all on it, in a fresh directory holding `files`."""

    def __init__(self, program, files=None, locale="C.UTF-8", locpath=None, stdin_pipe=None):
        self.dir = tempfile.TemporaryDirectory()
        for name, data in (files or {}).items():
            with open(os.path.join(self.dir.name, name), "wb") as f:
                f.write(harness._b(data))
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 100, 0, 0))
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
        env.update(TERM="xterm", LC_ALL=locale)
        if locpath:
            env["LOCPATH"] = locpath
        stdin = subprocess.PIPE if stdin_pipe is not None else slave
        self.proc = subprocess.Popen([program], stdin=stdin, stdout=slave, stderr=slave, cwd=self.dir.name,
                                     env=env, start_new_session=True)
        os.close(slave)
        if stdin_pipe is not None:
            self.proc.stdin.write(stdin_pipe)
            self.proc.stdin.close()
        self.out = b""
        self.seen = 0  # what `expect` has already matched

    def _read(self, timeout):
        r, _, _ = select.select([self.master], [], [], timeout)
        if not r:
            return False
        try:
            data = os.read(self.master, 4096)
        except OSError:  # the program has ended and closed the terminal
            return None
        if not data:
            return None
        self.out += data
        return True

    def expect(self, text, timeout=10):
        """Waits until the terminal shows `text` after what was matched before."""
        end = time.monotonic() + timeout
        while text not in self.out[self.seen:]:
            left = end - time.monotonic()
            if left <= 0 or self._read(left) is None:
                raise AssertionError("the terminal never showed %r; it showed:\n%r" % (text, self.out[self.seen:]))
        self.seen = self.out.index(text, self.seen) + len(text)

    def type(self, *keys, after=None):
        """Types the keys once `after` (a prompt) is shown and the line editor reads."""
        if after is not None:
            self.expect(after)
        if LINE_EDITING:
            wait_for_editor(self.master)
        for k in keys:
            os.write(self.master, k)
            time.sleep(0.02)  # an escape sequence arrives whole, as from a terminal

    def finish(self, timeout=10):
        """Waits for the end of the run; returns its exit status."""
        end = time.monotonic() + timeout
        while self.proc.poll() is None and time.monotonic() < end:
            self._read(0.05)
        while self._read(0.05):
            pass
        return self.proc.wait(timeout=1)

    def file(self, name):
        with open(os.path.join(self.dir.name, name), "rb") as f:
            return f.read()

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        try:
            os.close(self.master)
        except OSError:
            pass
        self.dir.cleanup()


class Screen:
    """A program in a tmux window of 100 by 50 cells: what the terminal shows, drawn as a
    terminal draws it, line by line."""

    def __init__(self, program, files=None, locale="C.UTF-8"):
        self.dir = tempfile.TemporaryDirectory()
        for name, data in (files or {}).items():
            with open(os.path.join(self.dir.name, name), "wb") as f:
                f.write(harness._b(data))
        self.socket = "eclipta-test-%d" % os.getpid()
        env = dict(os.environ, LC_ALL=locale)
        self.tmux = lambda *args: subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                                                 env=env, capture_output=True, check=True).stdout
        self.tmux("new-session", "-d", "-x", "100", "-y", "50", "-c", self.dir.name,
                  "env LC_ALL=%s %s; sleep 60" % (locale, program))
        self.tty = self.tmux("display-message", "-p", "#{pane_tty}").decode().strip()

    def lines(self):
        return self.tmux("capture-pane", "-p", "-S", "0", "-E", "49").decode("utf-8").split("\n")

    def wait_for(self, text, timeout=10):
        end = time.monotonic() + timeout
        while not any(line.endswith(text) for line in self.lines()):
            if time.monotonic() > end:
                raise AssertionError("the screen never showed %r:\n%s" % (text, "\n".join(self.lines())))
            time.sleep(0.05)

    def keys(self, *keys):
        if LINE_EDITING:
            fd = os.open(self.tty, os.O_RDWR | os.O_NOCTTY)
            try:
                wait_for_editor(fd)
            finally:
                os.close(fd)
        self.tmux("send-keys", *keys)

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        self.dir.cleanup()
