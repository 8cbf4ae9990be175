"""A run kept alive through pipes: answers are sent a few at a time, the console is read
as it comes, and the run can be stopped or signalled between the answers."""

import os
import select
import subprocess
import time

from harness import answers


class Live:
    def __init__(self, program, cwd):
        self.p = subprocess.Popen([program], cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        self.seen = b""

    def say(self, *lines):
        self.p.stdin.write(answers(*lines))
        self.p.stdin.flush()

    def read_some(self, wait=1.0):
        """Adds what the console shows within wait seconds; False once it has ended."""
        ready, _, _ = select.select([self.p.stdout], [], [], wait)
        if not ready:
            return True
        chunk = os.read(self.p.stdout.fileno(), 65536)
        self.seen += chunk
        return bool(chunk)

    def wait_for(self, text, count=1, timeout=30):
        """Reads the console until text has been shown count times."""
        deadline = time.monotonic() + timeout
        while self.seen.count(text) < count:
            if time.monotonic() > deadline:
                raise AssertionError("%r did not come; the console ends %r" % (text, self.seen[-200:]))
            if not self.read_some():
                raise AssertionError("the run ended before %r; the console ends %r" % (text, self.seen[-200:]))

    def stop(self):
        """Ends a run a failed test left waiting."""
        if self.p.poll() is None:
            self.p.kill()
        self.p.communicate()

    def finish(self, *lines, timeout=60):
        """Sends the last answers, closes the keyboard and waits for the end: the status."""
        if lines:
            self.say(*lines)
        rest, self.err = self.p.communicate(timeout=timeout)
        self.seen += rest
        return self.p.returncode
