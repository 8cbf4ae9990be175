"""Start-up, the menu loop, choice 11's comment line, choice 0 and the failures at the menu prompt."""

import os
import subprocess
import tempfile
import unittest
from harness import *

START = [*BANNER, *menu()]


class Menu(DialogueCase):
    def test_start_and_end_leave_an_old_log_as_it_was(self):
        old = b"an earlier run\r\nwith records\r\n"
        r = run(ECLIPTA, answers("0"), {"oc.out": old})
        self.assertBytes(r.stdout, console(*START))
        self.assertEqual(r.status, 0)
        self.assertEqual(r.stderr, b"")
        self.assertBytes(r.oc, old)

    def test_a_fresh_directory_gets_an_empty_log(self):
        r = run(ECLIPTA, answers("0"))
        self.assertEqual(r.oc, b"")
        self.assertEqual(r.status, 0)

    def test_unknown_choices_show_the_menu_again(self):
        r = run(ECLIPTA, answers("13", "-1", "99", "0"))
        self.assertBytes(r.stdout, console(*START, *menu(), *menu(), *menu()))
        self.assertEqual(r.status, 0)

    def test_a_real_number_is_cut_toward_zero(self):
        r = run(ECLIPTA, answers("13.7", "0.9"))
        self.assertBytes(r.stdout, console(*START, *menu()))
        self.assertEqual(r.status, 0)

    def test_comment_lines_go_to_the_log_in_60_columns(self):
        long = "x" * 70
        r = run(ECLIPTA, answers("11", "pierwsza noc, niebo czyste", "11", long, "11", "", "0"),
                {"oc.out": b"old\r\n"})
        prompt = [["PODAJ 1 LINIE KOMENTARZA (60znakow)------------------------|"], []]
        self.assertBytes(r.stdout, console(*START, *prompt, *menu(), *prompt, *menu(), *prompt, *menu()))
        self.assertBytes(r.oc, log("pierwsza noc, niebo czyste".ljust(60), "x" * 60, " " * 60))
        self.assertEqual(r.status, 0)

    def test_letters_at_the_menu_end_the_run_with_the_report(self):
        r = run(ECLIPTA, answers("11", "kept", "abc"))
        self.assertEqual(r.status, 4)
        self.assertBytes(r.oc, log("kept".ljust(60)))
        self.assertIn(b"Error 112", r.stderr)
        self.assertIn(b"OMINUSC", r.stderr)
        self.assertTrue(r.stdout.endswith(b"co wybierasz (0-koniec) ? \r\n"))

    def test_end_of_input_at_the_menu_ends_the_run_with_the_report(self):
        r = run(ECLIPTA, b"")
        self.assertEqual(r.status, 4)
        self.assertIn(b"Error 94", r.stderr)
        self.assertBytes(r.stdout, console(*START))

    def test_a_null_answer_keeps_the_last_choice(self):
        # a comma supplies no value: the choice of the last visit runs again
        r = run(ECLIPTA, answers("11", "a", ",", "b", "0"))
        self.assertBytes(r.oc, log("a".ljust(60), "b".ljust(60)))

    def test_choice_10_runs_although_the_menu_does_not_list_it(self):
        r = run(ECLIPTA, answers("10", "missing.dat"))
        self.assertIn(b"metoda kwee", r.stdout)
        self.assertEqual(r.status, 4)
        self.assertIn(b"Error 151", r.stderr)
        self.assertNotIn("missing.dat", r.files)

    def test_a_log_that_cannot_be_connected_ends_the_run_before_the_banner(self):
        # a directory named oc.out cannot be opened as the results log
        with tempfile.TemporaryDirectory() as d:
            os.mkdir(os.path.join(d, "oc.out"))
            p = subprocess.run([ECLIPTA], input=b"0\n", cwd=d, capture_output=True, timeout=30)
        self.assertEqual(p.returncode, 4)
        self.assertEqual(p.stdout, b"")
        self.assertIn(b"oc.out", p.stderr)


if __name__ == "__main__":
    unittest.main()
