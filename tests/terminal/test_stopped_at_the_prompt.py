"""A signal while the line editor waits at a prompt: the terminal gets its settings back,
the run ends with status 128 + the signal and its line on the terminal, and "oc.out"
holds the records shown before."""

import signal
import termios
import unittest

from terminal import ECLIPTA, ENTER, LINE_EDITING, Terminal
from harness import log  # noqa: E402  (found by way of terminal)

MENU = b"co wybierasz (0-koniec) ? "


@unittest.skipUnless(LINE_EDITING, "built without line editing (ECLIPTA_LINE_EDITING=OFF or no libedit)")
class StoppedAtThePrompt(unittest.TestCase):
    def test_each_signal(self):
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                t = Terminal(ECLIPTA)
                self.addCleanup(t.close)
                t.type(b"11", ENTER, after=MENU)
                t.type(b"przed sygnalem", ENTER, after=b"|")
                t.type(after=MENU)  # no key: the editor waits for the menu answer
                t.proc.send_signal(sig)
                self.assertEqual(t.finish(), 128 + sig)
                self.assertIn(b"\r\nStopped by %s: oc.out holds every record shown" % sig.name.encode(), t.out)
                # the line editor's own settings are undone: canonical input and echo again, as
                # a new pseudo-terminal has them (read at the end only: by the time a reading
                # at the start is taken, the editor may already hold the terminal)
                after = termios.tcgetattr(t.master)
                self.assertEqual(after[3] & (termios.ICANON | termios.ECHO), termios.ICANON | termios.ECHO)
                self.assertEqual(t.file("oc.out"), log("przed sygnalem".ljust(60)))


if __name__ == "__main__":
    unittest.main()
