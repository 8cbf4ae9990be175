"""Line editing at a real terminal: the keys edit the answer before it reaches the
program, earlier answers come back with the up arrow, Tab completes file names, and
Ctrl-D at an empty prompt is still the end of the input."""

import shutil
import unittest

from terminal import CTRL_D, ECLIPTA, ENTER, LEFT, LINE_EDITING, LITE, TAB, UP, Screen, Terminal
from harness import D, I, S, lines  # noqa: E402  (found by way of terminal)

MENU = b"co wybierasz (0-koniec) ? "


def record(*items):
    """A free-form console record as the terminal shows it, after its line break."""
    return b"\n" + lines(*items, console=True)[0]


@unittest.skipUnless(LINE_EDITING, "built without line editing (ECLIPTA_LINE_EDITING=OFF or no libedit)")
class LineEditing(unittest.TestCase):
    def session(self, program=ECLIPTA, files=None):
        t = Terminal(program, files)
        self.addCleanup(t.close)
        return t

    def test_a_left_arrow_edit_reaches_the_reader_as_edited(self):
        t = self.session()
        t.type(b"2", ENTER, after=MENU)
        t.type(b"2000", ENTER, after=b"podaj rok:  ")
        t.type(b"1", ENTER, after=b"podaj numer miesiaca: ")
        # "15", back over the 5, the point: 1.5
        t.type(b"15", LEFT, b".", ENTER, after=b"podaj dzien (ew. z ulamkiem): ")
        for prompt in (b"podaj godzine: ", b"podaj minute: ", b"podaj sekunde: "):
            t.type(b"0", ENTER, after=prompt)
        # noon of 2000 January 1 is JD 2451545.0
        t.expect(record(D(2451545.0), I(2000), I(1), D(1.5)))
        t.type(b"0", ENTER, after=MENU)
        self.assertEqual(t.finish(), 0)
        self.assertEqual(t.out.count(b"podaj dzien (ew. z ulamkiem): "), 1, "the prompt is shown once")

    def test_an_earlier_answer_is_recalled_and_a_tab_separates_numbers(self):
        t = self.session()
        t.type(b"3", ENTER, after=MENU)
        # at a number a tab is a separator, as ever: the 7 after it is discarded
        t.type(b"2451545", TAB, b"7", ENTER, after=b"podaj JD: ")
        date = record(D(2451545.0), I(2000), " ", "JAN", S(1.5))
        t.expect(date)
        t.type(b"3", ENTER, after=MENU)
        # up once: the menu answer 3; up twice: the Julian Date typed before it
        t.type(UP, UP, ENTER, after=b"podaj JD: ")
        t.expect(date)
        t.type(b"0", ENTER, after=MENU)
        self.assertEqual(t.finish(), 0)

    def test_tab_completes_a_file_name_in_both_programs(self):
        cat = b"TEST Star\r\n0 0 0 0 0 0 0 0 0 0.5 2450000.5\r\n"
        for program, menu in ((ECLIPTA, MENU), (LITE, b"co wybierasz ?   :  ")):
            with self.subTest(program=program):
                # the compact edition's file name holds 12 characters
                t = self.session(program, {"algol_v.cat": cat, "other.cat": cat})
                t.type(b"1", ENTER, after=menu)
                t.type(b"alg", TAB, ENTER, after=b"zbior = ")
                t.expect(record(D(2450000.5), D(0.5), D(0.0)))  # the star loaded: M0, P, q
                t.type(b"0", ENTER, after=menu)
                self.assertEqual(t.finish(), 0)

    def test_ctrl_d_at_an_empty_prompt_ends_the_input(self):
        t = self.session()
        t.type(b"3", ENTER, after=MENU)
        t.type(b"2451545", ENTER, after=b"podaj JD: ")
        t.type(b"2", ENTER, after=MENU)
        t.type(b"20", CTRL_D, ENTER, after=b"podaj rok:  ")  # after typed characters it ends nothing
        t.type(CTRL_D, after=b"podaj numer miesiaca: ")
        self.assertEqual(t.finish(), 4)
        self.assertIn(b"Error 94", t.out)
        self.assertNotIn(b"^D", t.out)
        # the results log holds choice 3, complete
        self.assertEqual(t.file("oc.out"),
                         b"JD odpowiada  dacie: rok, miesac, dzien.ulamek\r\n"
                         + lines(D(2451545.0), I(2000), "JAN", S(1.5))[0] + b"\r\n")

    @unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
    def test_the_screen_shows_each_prompt_once_with_its_answer(self):
        s = Screen(ECLIPTA)
        self.addCleanup(s.close)
        s.wait_for("co wybierasz (0-koniec) ?")
        s.keys("2", "Enter")
        typed = [("podaj rok:", ["2000"]), ("podaj numer miesiaca:", ["1"]),
                 ("podaj dzien (ew. z ulamkiem):", ["15", "Left", "."]),  # redrawn after the edit
                 ("podaj godzine:", ["0"]), ("podaj minute:", ["0"]), ("podaj sekunde:", ["0"])]
        for prompt, keys in typed:
            s.wait_for(prompt)
            s.keys(*keys, "Enter")
        s.wait_for("co wybierasz (0-koniec) ?")
        screen = s.lines()
        start = screen.index("========================== co wybierasz (0-koniec) ? 2")
        # the Enter of each answer ends its line, and the next prompt stands on the line under it
        self.assertEqual(screen[start + 1:start + 7], [
            "podaj rok:  2000", "podaj numer miesiaca: 1", "podaj dzien (ew. z ulamkiem): 1.5",
            "podaj godzine: 0", "podaj minute: 0", "podaj sekunde: 0"])
        s.keys("0", "Enter")


if __name__ == "__main__":
    unittest.main()
