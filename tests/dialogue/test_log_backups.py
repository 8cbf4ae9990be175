"""The results log of an earlier run is kept: just before the first record of a run
replaces a non-empty regular "oc.out", its old contents go to the numbered backup
"oc.out.~N~" beside it, N one more than the highest there. A run that writes nothing
makes no backup, a link to a device is written through, and a backup that cannot be
made ends the run with the error report, "oc.out" as it was."""

import os
import subprocess
import tempfile
import time
import unittest

from harness import ECLIPTA, LITE, D, DialogueCase, answers, log
from live import Live
from test_faults import NOBODY, Unprivileged

MENU = b"========================== co wybierasz (0-koniec) ? "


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



class TheOpenFile(DialogueCase):
    """The backup and the cut act on the file the run holds open, whatever its name names
    by then; a symbolic link is written through and backed up beside its target."""

    def test_a_log_moved_away_and_made_anew_meanwhile(self):
        # an editor that saves with a backup renames the file and writes a new one
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "oc.out"), "wb") as f:
                f.write(b"the run before, a longer record than the new one\r\n" * 3)
            run = Live(ECLIPTA, d)
            try:
                run.wait_for(MENU)
                os.rename(os.path.join(d, "oc.out"), os.path.join(d, "oc.out.~1~"))
                with open(os.path.join(d, "oc.out"), "wb") as f:
                    f.write(b"saved by the editor\r\n")
                self.assertEqual(run.finish("11", "noc", "0"), 0, run.err)
            finally:
                run.stop()
            self.assertEqual(files_of(d), {
                "oc.out": b"saved by the editor\r\n",  # another file now: not touched
                "oc.out.~1~": comment("noc"),          # the file the run holds, cut and written
                "oc.out.~2~": b"the run before, a longer record than the new one\r\n" * 3})

    def test_a_symbolic_link_is_written_through_and_backed_up_beside_its_target(self):
        old = b"last night\r\n"
        for target in ("logs/night.log", "ABSOLUTE"):
            with self.subTest(target=target):
                with tempfile.TemporaryDirectory() as d:
                    os.mkdir(os.path.join(d, "logs"))
                    real = os.path.join(d, "logs", "night.log")
                    with open(real, "wb") as f:
                        f.write(old)
                    os.symlink(real if target == "ABSOLUTE" else target, os.path.join(d, "oc.out"))
                    self.assertEqual(runs_in(d, ECLIPTA, ["11", "noc", "0"], ["11", "druga noc", "0"]), [0, 0])
                    self.assertTrue(os.path.islink(os.path.join(d, "oc.out")))
                    self.assertEqual(sorted(os.listdir(d)), ["logs", "oc.out"])
                    self.assertEqual(files_of(os.path.join(d, "logs")), {
                        "night.log": comment("druga noc"), "night.log.~1~": old, "night.log.~2~": comment("noc")})

    @unittest.skipUnless(os.geteuid() == 0, "giving a file to another user needs root")
    def test_a_run_as_root_keeps_the_owner_of_the_old_log(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "oc.out")
            with open(path, "wb") as f:
                f.write(b"another user's night\r\n")
            os.chown(path, NOBODY, NOBODY)
            os.chmod(path, 0o640)
            self.assertEqual(runs_in(d, ECLIPTA, ["11", "noc", "0"]), [0])
            st = os.stat(os.path.join(d, "oc.out.~1~"))
            self.assertEqual((st.st_uid, st.st_gid, st.st_mode & 0o7777), (NOBODY, NOBODY, 0o640))

    def test_a_kill_during_the_copy_of_a_large_log_leaves_no_part_of_a_backup(self):
        # a log of 32 MB; the run is killed at times spread over its copy: whatever the
        # moment, a backup present is the whole old log, and the log is the old one or
        # the new record
        old = b"".join(b"record %09d of an earlier night, with the o-c of a minimum\r\n" % k
                       for k in range(32 * 2 ** 20 // 64))
        with tempfile.TemporaryDirectory() as d:
            def fresh():
                for name in os.listdir(d):
                    os.remove(os.path.join(d, name))
                with open(os.path.join(d, "oc.out"), "wb") as f:
                    f.write(old)
            fresh()
            start = time.monotonic()
            self.assertEqual(runs_in(d, ECLIPTA, ["11", "noc", "0"]), [0])
            whole = time.monotonic() - start
            for k in range(16):
                fresh()
                p = subprocess.Popen([ECLIPTA], cwd=d, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
                p.stdin.write(answers("11", "noc"))
                p.stdin.flush()
                time.sleep(whole * k / 12)
                p.kill()
                p.wait()
                p.stdin.close()
                for name, data in files_of(d).items():
                    with self.subTest(kill=k, file=name):
                        if name == "oc.out":
                            self.assertIn(data, (old, comment("noc"), b""))
                        else:
                            self.assertEqual(name, "oc.out.~1~")
                            self.assertTrue(data == old, "a backup of %d bytes" % len(data))


if __name__ == "__main__":
    unittest.main()
