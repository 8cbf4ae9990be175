"""The one Polish letter of the dialogue on a terminal: shown as UTF-8 where the locale's
character set is UTF-8, as the ISO 8859-2 byte 0xE6 where it is ISO 8859-2."""

import os
import tempfile
import unittest

from terminal import ECLIPTA, ENTER, Terminal, iso_8859_2_locale
from harness import answers  # noqa: E402  (found by way of terminal)

FILES = {
    "algol.cat": b"TEST Star\r\n0 0 0 0 0 0 0 0 0 0.5 2450000.0\r\n",
    # four minima of differing O-C: the correction can be formed, and it is asked for
    "obs.txt": b"2450000.001\r\n2450010.502\r\n2450020.0005\r\n2450030.503\r\n",
}
QUESTION = b" efemeryde ? t/n "  # after "czy popraw" and the letter
MENU = b"co wybierasz (0-koniec) ? "
# each answer with the prompt it waits for
DIALOGUE = [(MENU, "1"), (b"zbior = ", "algol.cat"), (MENU, "5"), (b"zklawiatury) ", "obs.txt"),
            (b"z bazy TAKR", "0"), (QUESTION, "n"), (MENU, "0")]


class Letter(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.locales = tempfile.TemporaryDirectory()
        cls.iso = iso_8859_2_locale(cls.locales.name)

    @classmethod
    def tearDownClass(cls):
        cls.locales.cleanup()

    def run_choice_5(self, locale, typed=True):
        if typed:
            t = Terminal(ECLIPTA, FILES, locale=locale, locpath=self.locales.name)
            self.addCleanup(t.close)
            for prompt, key in DIALOGUE:
                t.type(key.encode(), ENTER, after=prompt)
        else:  # the answers from a pipe, the dialogue on the terminal
            t = Terminal(ECLIPTA, FILES, locale=locale, stdin_pipe=answers(*(key for _, key in DIALOGUE)))
            self.addCleanup(t.close)
        self.assertEqual(t.finish(), 0)
        return t

    def test_utf8_terminal_shows_the_letter_in_utf8(self):
        for typed in (True, False):
            with self.subTest(typed=typed):
                t = self.run_choice_5("C.UTF-8", typed)
                self.assertIn(b"czy popraw", t.out)
                self.assertIn(b"\xc4\x87" + QUESTION, t.out)
                self.assertNotIn(b"\xe6", t.out)

    def test_iso_8859_2_terminal_shows_the_byte(self):
        if not self.iso:
            self.skipTest("localedef cannot build pl_PL.ISO-8859-2 here (the locales package)")
        t = self.run_choice_5(self.iso)
        self.assertIn(b"\xe6" + QUESTION, t.out)
        self.assertNotIn(b"\xc4\x87", t.out)


if __name__ == "__main__":
    unittest.main()
