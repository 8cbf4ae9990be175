"""A console that cannot be written ends the run as a log that cannot be written does:
the error report with the system's reason, exit status 4, and "oc.out" complete up to
the last record written, ending at a record boundary."""

import os
import re
import subprocess
import tempfile
import unittest

from harness import ECLIPTA, LITE, DialogueCase, answers
from live import Live

STAR = ["1", "0", "x", "2450000", "1", "0"]


class ConsoleCannotBeWritten(DialogueCase):
    def test_a_full_device(self):
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        for program, typed in ((ECLIPTA, answers("11", "noc", "0")), (LITE, answers("4", "2", "0"))):
            with self.subTest(program=os.path.basename(program)):
                with tempfile.TemporaryDirectory() as d, open("/dev/full", "wb") as full:
                    p = subprocess.run([program], input=typed, cwd=d, stdout=full, stderr=subprocess.PIPE,
                                       timeout=60)
                    self.assertEqual(p.returncode, 4, p.stderr)
                    self.assertIn(b"Error 160: the data cannot be written (No space left on device); make room on "
                                  b"the device or work on another one, File=*, Unit=*", b" ".join(p.stderr.split()))
                    # the banner failed: no record reached the log
                    with open(os.path.join(d, "oc.out"), "rb") as f:
                        self.assertEqual(f.read(), b"")

    def test_a_reader_that_goes_away_in_the_middle_of_a_file_visit(self):
        obs = "".join("%d.25\n" % (2450000 + k) for k in range(200_000))
        for program in (ECLIPTA, LITE):
            with self.subTest(program=os.path.basename(program)):
                with tempfile.TemporaryDirectory() as d:
                    with open(os.path.join(d, "obs.dat"), "w") as f:
                        f.write(obs)
                    run = Live(program, d)
                    try:
                        run.say(*STAR, "5", "obs.dat", "0")
                        run.wait_for(b"o-c=", 2000)
                        run.p.stdout.close()  # the console is gone: the next write fails
                        run.p.stdin.close()
                        err = run.p.stderr.read()
                        status = run.p.wait(timeout=60)
                    finally:
                        run.p.stderr.close()
                        if run.p.poll() is None:
                            run.p.kill()
                            run.p.wait()
                    with open(os.path.join(d, "oc.out"), "rb") as f:
                        got = f.read()
                self.assertEqual(status, 4, err)
                self.assertIn(b"Error 160: the data cannot be written (Broken pipe), File=*, Unit=*",
                              b" ".join(err.split()))
                shown = re.findall(rb"\r\n ?(o-c= [^\r\n]*)", run.seen)
                kept = re.findall(rb"\r\n ?(o-c= [^\r\n]*)", b"\r\n" + got)
                self.assertLess(len(kept), 200_000)
                self.assertTrue(kept[:len(shown) - 1] == shown[:-1], "a line shown is not in the log")
                self.assertTrue(got.endswith(b"\r\n"))
                self.assertEqual({len(x) for x in kept}, {len(kept[0])})


if __name__ == "__main__":
    unittest.main()
