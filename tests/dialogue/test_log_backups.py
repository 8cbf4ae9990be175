"""The results log of an earlier run is kept: just before the first record of a run
replaces a non-empty regular "oc.out", its old contents go to the numbered backup
"oc.out.~N~" beside it, N one more than the highest there. A run that writes nothing
makes no backup, a link to a device is written through, and a backup that cannot be
made ends the run with the error report, "oc.out" as it was."""

import os
import subprocess
import tempfile
import unittest

from harness import ECLIPTA, LITE, D, DialogueCase, answers, log
from test_faults import Unprivileged


def runs_in(d, program, *sessions):
    """Runs program once per session of answers in the directory d; the exit statuses."""
    return [subprocess.run([program], input=answers(*s), cwd=d, capture_output=True, timeout=60).returncode
            for s in sessions]


def files_of(d):
    got = {}
    for name in sorted(os.listdir(d)):
        with open(os.path.join(d, name), "rb") as f:
            got[name] = f.read()
    return got


def comment(text):
    return log(text.ljust(60))


class Backups(DialogueCase):
    def test_runs_in_a_row_keep_every_earlier_session(self):
        with tempfile.TemporaryDirectory() as d:
            statuses = runs_in(d, ECLIPTA, ["11", "pierwsza noc", "0"], ["11", "druga noc", "0"],
                               ["11", "trzecia noc", "0"])
            self.assertEqual(statuses, [0, 0, 0])
            self.assertEqual(files_of(d), {"oc.out": comment("trzecia noc"), "oc.out.~1~": comment("pierwsza noc"),
                                           "oc.out.~2~": comment("druga noc")})

    def test_compact_edition_and_eclipta_share_the_numbering(self):
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(runs_in(d, LITE, ["4", "2", "0"]), [0])
            self.assertEqual(runs_in(d, ECLIPTA, ["11", "noc", "0"]), [0])
            self.assertEqual(runs_in(d, LITE, ["4", "3", "0"]), [0])
            self.assertEqual(files_of(d), {"oc.out": log(["mc = ", D(0.0)]), "oc.out.~1~": log(["mc = ", D(0.0)]),
                                           "oc.out.~2~": comment("noc")})

    def test_the_next_number_is_one_more_than_the_highest_and_none_is_overwritten(self):
        with tempfile.TemporaryDirectory() as d:
            old = {"oc.out": b"old log\r\n", "oc.out.~2~": b"two\r\n", "oc.out.~9~": b"nine\r\n",
                   "oc.out.~x~": b"not a number\r\n", "oc.out.~~": b"no number\r\n", "other.~40~": b"another file\r\n"}
            for name, data in old.items():
                with open(os.path.join(d, name), "wb") as f:
                    f.write(data)
            self.assertEqual(runs_in(d, ECLIPTA, ["11", "nowa", "0"]), [0])
            self.assertEqual(files_of(d), {**old, "oc.out": comment("nowa"), "oc.out.~10~": b"old log\r\n"})

    def test_nothing_written_or_nothing_to_keep_makes_no_backup(self):
        rows = [
            # (case, program, oc.out before, answers, oc.out after)
            ("a run that ends at once", ECLIPTA, b"earlier run\r\n", ["0"], b"earlier run\r\n"),
            ("compact edition, ends at once", LITE, b"earlier run\r\n", ["0"], b"earlier run\r\n"),
            ("an empty log", ECLIPTA, b"", ["11", "noc", "0"], comment("noc")),
            ("no log yet", ECLIPTA, None, ["11", "noc", "0"], comment("noc")),
        ]
        for case, program, before, typed, after in rows:
            with self.subTest(case):
                with tempfile.TemporaryDirectory() as d:
                    if before is not None:
                        with open(os.path.join(d, "oc.out"), "wb") as f:
                            f.write(before)
                    self.assertEqual(runs_in(d, program, typed), [0])
                    self.assertEqual(files_of(d), {"oc.out": after})

    def test_a_link_to_a_device_is_written_through(self):
        for device in ("/dev/null", "/dev/full"):
            if not os.path.exists(device):
                continue
            with self.subTest(device):
                with tempfile.TemporaryDirectory() as d:
                    os.symlink(device, os.path.join(d, "oc.out"))
                    status = runs_in(d, ECLIPTA, ["11", "noc", "0"])
                    self.assertEqual(status, [0 if device == "/dev/null" else 4])
                    self.assertEqual(sorted(os.listdir(d)), ["oc.out"])

    def test_a_backup_that_cannot_be_made_ends_the_run_before_anything_is_lost(self):
        old = b"results of an earlier night\r\n"
        for program, typed in ((ECLIPTA, answers("11", "noc", "0")), (LITE, answers("4", "2", "0"))):
            with self.subTest(program=os.path.basename(program)):
                u = Unprivileged(program)
                try:
                    # the log may be written, its directory may not take a backup
                    u.put("oc.out", old, 0o666)
                    p = u.run(typed, writable_dir=False)
                    self.assertEqual(p.returncode, 4, p.stderr)
                    # the system's reason and what to do, before the unit
                    self.assertIn(b"Error 162: cannot make the numbered backup (Permission denied); make the "
                                  b"directory writable or move the old log away, File=oc.out, Unit=1",
                                  b" ".join(p.stderr.split()))
                    self.assertBytes(u.file("oc.out"), old)
                    self.assertEqual(os.listdir(u.work), ["oc.out"])
                finally:
                    u.close()


if __name__ == "__main__":
    unittest.main()
