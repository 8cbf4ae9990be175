"""Two sessions in one directory: the first holds "oc.out" for as long as it runs; a
second one ends before its first record with the error report naming the log and exit
status 4, and never writes, backs up or cuts the first one's log."""

import os
import subprocess
import tempfile
import unittest

from harness import ECLIPTA, LITE, DialogueCase, answers, log
from live import Live

MENU = b"========================== co wybierasz (0-koniec) ? "
HELD = (b"Error 163: another session is writing this log; end that session or work in another directory, "
        b"File=oc.out, Unit=1")


def comment(text):
    return log(text.ljust(60))


def contents(d):
    got = {}
    for name in sorted(os.listdir(d)):
        with open(os.path.join(d, name), "rb") as f:
            got[name] = f.read()
    return got


class SecondSession(DialogueCase):
    def test_a_second_session_ends_at_once_and_leaves_the_log_alone(self):
        # (the second program, its answers): each would write a record at once
        seconds = [(ECLIPTA, answers("11", "druga sesja", "0")), (LITE, answers("4", "2", "0")),
                   (ECLIPTA, answers("0"))]
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "oc.out"), "wb") as f:
                f.write(b"an earlier night\r\n")
            first = Live(ECLIPTA, d)
            try:
                first.wait_for(MENU)
                for when in ("before the first session's first record", "after its first record"):
                    for program, typed in seconds:
                        with self.subTest(when, program=os.path.basename(program), typed=typed):
                            p = subprocess.run([program], input=typed, cwd=d, capture_output=True, timeout=60)
                            self.assertEqual(p.returncode, 4)
                            self.assertIn(HELD, b" ".join(p.stderr.split()))
                            self.assertEqual(p.stdout, b"")  # not even the banner
                    if when.startswith("before"):
                        self.assertEqual(contents(d), {"oc.out": b"an earlier night\r\n"})
                        first.say("11", "pierwsza sesja")
                        first.wait_for(MENU, 2)
                self.assertEqual(first.finish("11", "znowu pierwsza", "0"), 0, first.err)
            finally:
                first.stop()
            self.assertEqual(contents(d), {"oc.out": comment("pierwsza sesja") + comment("znowu pierwsza"),
                                           "oc.out.~1~": b"an earlier night\r\n"})

    def test_sessions_started_together_lose_no_record(self):
        # every round starts eight sessions at once, each with a comment of its own: one
        # that ran left its comment whole in exactly one of the files, the log or a backup;
        # one that found the log held left nothing
        for round_ in range(12):
            with tempfile.TemporaryDirectory() as d:
                names = ["sesja %d.%d" % (round_, k) for k in range(8)]
                procs = [subprocess.Popen([ECLIPTA], cwd=d, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.PIPE) for _ in names]
                for p, name in zip(procs, names):
                    try:
                        p.stdin.write(answers("11", name + " a", "11", name + " b", "11", name + " c", "0"))
                        p.stdin.flush()
                    except BrokenPipeError:
                        pass  # a session that found the log held has ended already
                    finally:
                        try:
                            p.stdin.close()
                        except BrokenPipeError:
                            pass
                errs = [p.stderr.read() for p in procs]
                for p in procs:
                    p.wait(timeout=60)
                    p.stderr.close()
                files = contents(d)
                for k, (p, err) in enumerate(zip(procs, errs)):
                    with self.subTest(round=round_, session=k, status=p.returncode):
                        own = b"".join(comment(names[k] + part) for part in (" a", " b", " c"))
                        holding = [f for f, data in files.items() if data == own]
                        if p.returncode == 0:
                            self.assertEqual(err, b"")
                            self.assertEqual(len(holding), 1, files)
                        else:
                            self.assertEqual(p.returncode, 4)
                            self.assertIn(HELD, b" ".join(err.split()))
                            self.assertEqual(holding, [])
                # nothing else: no empty backup, no NUL bytes, no record of two sessions
                self.assertEqual(len(files), sum(p.returncode == 0 for p in procs), files)


if __name__ == "__main__":
    unittest.main()
