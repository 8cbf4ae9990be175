"""File names that cannot serve: the results log itself (by any of its names) as an input
file, a directory, no name at all. Each ends the run with the error report naming the
file, the system's reason where there is one and what to do, and "oc.out" complete."""

import os
import subprocess
import tempfile
import unittest

from harness import ECLIPTA, LITE, DialogueCase, answers

STAR = ["1", "0", "x", "2450000", "1", "0"]
READING_LOG = b"Error 164: the file is the log this session is writing; name another file, File="


def run_in(d, program, typed):
    p = subprocess.run([program], input=answers(*typed), cwd=d, capture_output=True, timeout=30)
    with open(os.path.join(d, "oc.out"), "rb") as f:
        return p, f.read()


class TheLogAsAnInputFile(DialogueCase):
    def test_refused_by_any_name(self):
        rows = [
            # (case, program, answers, unit)
            ("choice 5, layout 0", ECLIPTA, [*STAR, "5", "NAME", "0"], b"3"),
            ("choice 5, layout 2", ECLIPTA, [*STAR, "5", "NAME", "2"], b"3"),
            ("choice 1", ECLIPTA, [*STAR, "1", "NAME"], b"2"),
            ("choice 9", ECLIPTA, [*STAR, "9", "NAME"], b"2"),
            ("choice 10", ECLIPTA, [*STAR, "10", "RAW", "2450000 0.1"], b"10"),  # read whole, no quotes
            ("compact edition, choice 5", LITE, [*STAR, "5", "NAME", "0"], b"3"),
            ("compact edition, choice 1", LITE, [*STAR, "1", "NAME"], b"2"),
        ]
        for name in ("oc.out", "hard.out", "soft.out", "./oc.out"):
            for case, program, typed, unit in rows:
                with self.subTest(case, name=name):
                    with tempfile.TemporaryDirectory() as d:
                        os.mkdir(os.path.join(d, "sub"))
                        with open(os.path.join(d, "oc.out"), "wb"):
                            pass
                        os.link(os.path.join(d, "oc.out"), os.path.join(d, "hard.out"))
                        os.symlink("oc.out", os.path.join(d, "soft.out"))
                        # a free-form answer takes a name with a slash in quotes
                        quoted = "'%s'" % name if "/" in name else name
                        typed_ = [quoted if a == "NAME" else name if a == "RAW" else a for a in typed]
                        p, got = run_in(d, program, typed_)
                    self.assertEqual(p.returncode, 4, p.stderr)
                    text = b" ".join(p.stderr.split())
                    self.assertTrue(text.startswith(READING_LOG), text)
                    self.assertIn(b", Unit=" + unit + b" in ", text)
                    # the records before stay whole: the star typed in, nothing of a visit
                    self.assertTrue(got.endswith(b"\r\n"), got)
                    self.assertNotIn(b"o-c=", got)


class NamesThatNameNoFile(DialogueCase):
    def test_a_directory_or_no_name(self):
        tmp = tempfile.gettempdir()
        rows = [
            # (case, program, answers, the report's first line)
            ("a directory, quoted, choice 1", ECLIPTA, ["1", "'%s'" % tmp],
             b"Error 159: access to the file denied (Is a directory); name a file, not a directory, File=%s, Unit=2"
             % tmp.encode()),
            ("a directory, choice 10", ECLIPTA, ["10", tmp],
             b"Error 159: access to the file denied (Is a directory); name a file, not a directory, File=%s, Unit=10"
             % tmp.encode()),
            ("a directory, compact edition", LITE, ["1", "'%s'" % tmp],
             b"Error 159: access to the file denied (Is a directory); name a file, not a directory, File=%s, Unit=2"
             % tmp.encode()),
            # a free-form answer ends at a slash: nothing is left of the name
            ("a slash unquoted, choice 1", ECLIPTA, ["1", tmp],
             b"Error 165: no file name given; type one, in quotes if it holds a slash, File=, Unit=2"),
            ("an empty line, choice 10", ECLIPTA, ["10", ""],
             b"Error 165: no file name given; type one, in quotes if it holds a slash, File=, Unit=10"),
            ("a missing directory", ECLIPTA, [*STAR, "5", "'nodir/obs.dat'"],
             b"Error 145: the file's directory does not exist (No such file or directory); check the directory "
             b"in the name, File=nodir/obs.dat, Unit=3"),
        ]
        for case, program, typed, first in rows:
            with self.subTest(case):
                with tempfile.TemporaryDirectory() as d:
                    p, got = run_in(d, program, [*typed, "0"])
                    self.assertEqual(sorted(os.listdir(d)), ["oc.out"])
                self.assertEqual(p.returncode, 4, p.stderr)
                self.assertTrue(b" ".join(p.stderr.split()).startswith(first), p.stderr)


if __name__ == "__main__":
    unittest.main()
