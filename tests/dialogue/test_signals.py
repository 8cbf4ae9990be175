"""SIGINT, SIGTERM and SIGHUP end a run with status 128 + the signal and a line on
standard error; "oc.out" then holds every record the console has shown, and ends at a
record boundary, even when the signal comes in the middle of a long file visit."""

import os
import re
import signal
import tempfile
import unittest

from harness import ECLIPTA, LITE, DialogueCase, log
from live import Live

MENU = b"========================== co wybierasz (0-koniec) ? "
STAR = ["1", "0", "x", "2450000", "1", "0"]  # M0 2450000, P 1, q 0, typed at the keyboard
MINIMA = 1_000_000
SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]


def stopped(sig):
    return b"Stopped by %s: oc.out holds every record shown\n" % signal.Signals(sig).name.encode()


def oc_lines(data):
    """The O-C lines in the bytes, without the blank before each that the log holds and
    the console takes as carriage control."""
    return re.findall(rb"\r\n ?(o-c= [^\r\n]*)", b"\r\n" + data)


class Signals(DialogueCase):
    def test_in_the_middle_of_a_long_file_visit(self):
        # a minimum a day, each 0.25 d late: the epochs E count 0, 1, 2, ... in the lines
        obs = "".join("%d.25\n" % (2450000 + k) for k in range(MINIMA))
        rows = [(ECLIPTA, [*STAR, "5", "obs.dat", "0"]), (LITE, [*STAR, "5", "obs.dat", "0"])]
        for program, typed in rows:
            for sig in SIGNALS:
                with self.subTest(program=os.path.basename(program), signal=sig.name):
                    with tempfile.TemporaryDirectory() as d:
                        with open(os.path.join(d, "obs.dat"), "w") as f:
                            f.write(obs)
                        run = Live(program, d)
                        try:
                            run.say(*typed)
                            run.wait_for(b"o-c=", 3000)
                            run.p.send_signal(sig)
                            status = run.finish(timeout=120)
                        finally:
                            run.stop()
                        with open(os.path.join(d, "oc.out"), "rb") as f:
                            got = f.read()
                    self.assertEqual(status, 128 + sig, run.err)
                    self.assertEqual(run.err, stopped(sig))
                    shown, kept = oc_lines(run.seen), oc_lines(got)
                    self.assertLess(len(kept), MINIMA, "the visit ended before the signal")
                    self.assertGreaterEqual(len(kept), len(shown))
                    self.assertTrue(kept[:len(shown)] == shown, "a line shown is not in the log")
                    self.assertTrue(got.endswith(kept[-1] + b"\r\n"))
                    # whole records, one a minimum, in order
                    self.assertEqual({len(x) for x in kept}, {len(kept[0])})
                    epochs = [float(re.search(rb"E= +(-?[0-9.]+)", x).group(1)) for x in kept]
                    self.assertTrue(epochs == [float(k) for k in range(len(kept))], "a line lost or out of order")

    def test_at_the_menu(self):
        for sig in SIGNALS:
            with self.subTest(signal=sig.name):
                with tempfile.TemporaryDirectory() as d:
                    run = Live(ECLIPTA, d)
                    try:
                        run.say("11", "przed sygnalem")
                        run.wait_for(MENU, 2)
                        run.p.send_signal(sig)
                        status = run.finish()
                    finally:
                        run.stop()
                    with open(os.path.join(d, "oc.out"), "rb") as f:
                        got = f.read()
                self.assertEqual(status, 128 + sig)
                self.assertEqual(run.err, stopped(sig))
                self.assertBytes(got, log("przed sygnalem".ljust(60)))


if __name__ == "__main__":
    unittest.main()
