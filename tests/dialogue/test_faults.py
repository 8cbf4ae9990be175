"""Faults of the surroundings: a results log that cannot be written (read-only, unreadable,
in a directory that cannot take it, on a full device), file names in missing directories,
the end of the keyboard input at every kind of prompt, the program killed at a prompt, and
very long lines and large files. Whatever happens, the run ends with the error report and
exit status 4 or normally, and "oc.out" holds every record written before, complete.

Permission bits stop no write of root: run as root (as CI does), the permission cases run
the program as the unprivileged user 65534 through setpriv (util-linux)."""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from harness import (ECLIPTA, LITE, A, D, DialogueCase, F, I, Iw, S, answers, field, log, run)

NOBODY = 65534
MENU = b"========================== co wybierasz (0-koniec) ? "
LITE_MENU = b"co wybierasz ?   :  "
KO_AQL = "KO Aql\r\n19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1 2450000.5\r\n"
STARCOMP = "KO Aql\r\n8.16 8.34 8.51 8.70 8.93 9.10 9.24 9.40 9.62 9.81 10.0 10.2 10.4 10.6 10.9\r\n"


def keyboard_star(M0, P):
    """Answers of choice 1 typing a star at the keyboard."""
    return ["1", "0", "'Test Star'", repr(M0), repr(P), "0"]


def zero_star_record(P, M0):
    """The data record echoed for a star typed at the keyboard before any file: nine zeros."""
    z = 0.0
    return (b" " + Iw(z, 2) + b" " + Iw(z, 2) + b" " + F(z, 4, 1) + b" " + Iw(z, 3) + b" " + Iw(z, 2)
            + b" " + F(z, 4, 1) + b" " + F(z, 6, 1) + b" " + F(z, 6, 3) + b" " + F(z, 3, 1)
            + b" " + F(P, 14, 10) + b" " + F(M0, 13, 5) + b" " + F(0.5, 3, 1, is_single=True))


def oc_line(oc, E, Mobs):
    """The O-C line of choice 5 in the log."""
    return (b" " + A("o-c= ", 5) + b" " + F(oc, 12, 8, is_single=True) + b" " + A("E= ", 5) + b" "
            + F(E, 11, 2, is_single=True) + b" " + A(",Mobs= ", 7) + b" " + F(Mobs, 15, 7))


class Unprivileged:
    """A run as a user whom permission bits bind: uid 65534 under root, else oneself. The
    program is copied beside a working directory that this user may write (or not)."""

    def __init__(self, program):
        self.base = tempfile.mkdtemp(prefix="eclipta-faults-", dir="/tmp" if os.geteuid() == 0 else None)
        os.chmod(self.base, 0o755)
        self.exe = os.path.join(self.base, os.path.basename(program))
        shutil.copy2(program, self.exe)
        os.chmod(self.exe, 0o755)
        self.work = os.path.join(self.base, "work")
        os.mkdir(self.work)
        os.chmod(self.work, 0o755)

    def put(self, name, data, mode):
        path = os.path.join(self.work, name)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode)

    def run(self, stdin, writable_dir=True):
        cmd = [self.exe]
        if os.geteuid() == 0:
            setpriv = shutil.which("setpriv")
            if not setpriv:
                raise AssertionError("setpriv (util-linux) is needed to run the permission cases as root")
            if writable_dir:
                os.chown(self.work, NOBODY, NOBODY)
            cmd = [setpriv, "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups", self.exe]
        elif not writable_dir:
            os.chmod(self.work, 0o555)
        p = subprocess.run(cmd, input=stdin, cwd=self.work, capture_output=True, timeout=60)
        os.chmod(self.work, 0o755)
        return p

    def file(self, name):
        with open(os.path.join(self.work, name), "rb") as f:
            return f.read()

    def close(self):
        shutil.rmtree(self.base, ignore_errors=True)


class ResultsLogCannotBeWritten(DialogueCase):
    def test_permissions(self):
        old = b"results of an earlier night\r\n"
        rows = [
            # (case, program, oc.out mode or None, directory writable, answers,
            #  exit status, error number, banner shown, oc.out afterwards)
            ("read-only log, first write", ECLIPTA, 0o444, True, answers("11", "komentarz", "0"),
             4, b"Error 125", True, old),
            ("read-only log, nothing written", ECLIPTA, 0o444, True, answers("0"), 0, None, True, old),
            ("read-only log, compact edition", LITE, 0o444, True, answers("4", "12.5", "0"),
             4, b"Error 125", True, old),
            ("unreadable log", ECLIPTA, 0o000, True, answers("0"), 4, b"Error 159", False, old),
            ("directory that cannot take the log", ECLIPTA, None, False, answers("0"),
             4, b"Error 102", False, None),
        ]
        for case, program, mode, writable, stdin, status, err, banner, after in rows:
            with self.subTest(case):
                u = Unprivileged(program)
                try:
                    if mode is not None:
                        u.put("oc.out", old, mode)
                    p = u.run(stdin, writable)
                    self.assertEqual(p.returncode, status, p.stderr)
                    if err:
                        self.assertIn(err, p.stderr)
                        self.assertIn(b"oc.out", p.stderr)
                    else:
                        self.assertEqual(p.stderr, b"")
                    self.assertEqual(b"PROGRAM O-C" in p.stdout or b"aktualna gwiazda" in p.stdout, banner)
                    if after is None:
                        self.assertFalse(os.path.exists(os.path.join(u.work, "oc.out")))
                    else:
                        self.assertBytes(u.file("oc.out"), after)
                finally:
                    u.close()

    def test_full_device(self):
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        rows = [
            ("a comment, then the end", ECLIPTA, answers("11", "komentarz", "0")),
            ("a comment, then the input ends", ECLIPTA, answers("11", "komentarz")),
            ("lists of minima", ECLIPTA, answers(*keyboard_star(2450000.0, 1.0), "6", "2450010", "6", "2450100", "0")),
            ("compact edition", LITE, answers("4", "12.5", "0")),
        ]
        for case, program, stdin in rows:
            with self.subTest(case):
                with tempfile.TemporaryDirectory() as d:
                    os.symlink("/dev/full", os.path.join(d, "oc.out"))
                    p = subprocess.run([program], input=stdin, cwd=d, capture_output=True, timeout=60)
                self.assertNotEqual(p.returncode, 0)
                self.assertEqual(p.returncode, 4, p.stderr)
                self.assertIn(b"oc.out", p.stderr)
        # nothing to write, nothing lost: a normal end
        with tempfile.TemporaryDirectory() as d:
            os.symlink("/dev/full", os.path.join(d, "oc.out"))
            p = subprocess.run([ECLIPTA], input=answers("0"), cwd=d, capture_output=True, timeout=60)
        self.assertEqual(p.returncode, 0)


class FileNamesInMissingDirectories(DialogueCase):
    def test_error_145_and_nothing_created(self):
        star = keyboard_star(2450000.0, 1.0)
        rows = [
            ("choice 1", ECLIPTA, ["1", "'nodir/ko.cat'"]),
            ("choice 5", ECLIPTA, [*star, "5", "'nodir/obs.dat'", "0"]),
            ("choice 9", ECLIPTA, [*star, "9", "'nodir/br.dat'"]),
            ("compact edition, choice 1", LITE, ["1", "'nodir/ko.cat'"]),
            ("compact edition, choice 5", LITE, ["1", "0", "Test", "2450000", "1", "0",
                                                           "5", "'nodir/obs.dat'", "0"]),
        ]
        for case, program, lines_ in rows:
            with self.subTest(case):
                r = run(program, answers(*lines_, "0"))
                self.assertEqual(r.status, 4)
                self.assertIn(b"Error 145", r.stderr)
                self.assertIn(b"nodir/", r.stderr)
                self.assertEqual(set(r.files), {"oc.out"})


class EndOfInput(DialogueCase):
    """The keyboard input ends at a prompt: error 94, the prompt line closed by the final
    CR LF, and the log complete."""

    def test_at_every_kind_of_prompt(self):
        star = keyboard_star(2450000.0, 1.0)
        files = {"ko.cat": KO_AQL, "obs.dat": "2450010.3\r\n2450020.4\r\n", "lc.dat": "2450000.1 9.5\r\n",
                 "starcomp": STARCOMP}
        estimate = ["1", "ko.cat", "12", "2000 1 1 20 0 0"]
        rows = [
            # (program, answers before the end, the last console record)
            (ECLIPTA, [], MENU),
            (ECLIPTA, ["1"], b"zbior = "),
            (ECLIPTA, ["1", "0"], b"podaj nazwe gwiazdy "),
            (ECLIPTA, ["1", "0", "x"], b"podaj Mo "),
            (ECLIPTA, ["1", "0", "x", "1"], b"podaj P "),
            (ECLIPTA, ["1", "0", "x", "1", "1"], b"podaj q "),
            (ECLIPTA, ["2"], b"podaj rok:  "),
            (ECLIPTA, ["2", "2000"], b"podaj numer miesiaca: "),
            (ECLIPTA, ["2", "2000", "1"], b"podaj dzien (ew. z ulamkiem): "),
            (ECLIPTA, ["2", "2000", "1", "1"], b"podaj godzine: "),
            (ECLIPTA, ["2", "2000", "1", "1", "12"], b"podaj minute: "),
            (ECLIPTA, ["2", "2000", "1", "1", "12", "0"], b"podaj sekunde: "),
            (ECLIPTA, ["3"], b"podaj JD: "),
            (ECLIPTA, ["4"], b" podaj E:   "),
            (ECLIPTA, [*star, "5"], b"podaj zbior z Mobs  (0 - wpis. zklawiatury) "),
            (ECLIPTA, [*star, "5", "0"], b"Mobs= "),
            (ECLIPTA, [*star, "5", "0", "2450010.3"], b"   Typ=        "),
            (ECLIPTA, [*star, "5", "obs.dat"], b"          3- plik o-c*.* z bazy TAKR\r\n"),
            (ECLIPTA, [*star, "5", "obs.dat", "0"], b"czy poprawi\xe6 efemeryde ? t/n "),
            (ECLIPTA, [*star, "6"], b"podaj JD  "),
            (ECLIPTA, [*star, "7"], b"podaj rok:  "),
            (ECLIPTA, [*star, "7", "2000", "1"], b"podaj dzien (ew. z ulamkiem): "),
            (ECLIPTA, ["8"], field("podaj JD minimum=     (0-dla jd=") + field(D(0.0)) + b")"),
            (ECLIPTA, [*star, "9"], b"podaj nazwe pliku:  "),
            (ECLIPTA, ["10"], b"PODAJ NAZWE ZBIORU DANYCH (kolumny: czas, jasnosci) "),
            (ECLIPTA, ["10", "lc.dat"], b"(przedzial musi byc miejszy niz zakres danych): "),
            (ECLIPTA, ["11"], b"------------------------|\r\n"),
            (ECLIPTA, ["1", "ko.cat", "12"], b"(czas i DATA w UT )   \r\n"),
            # the estimate and next-time answers have their own end handling: the choice
            # ends and the end of the input is met at the menu
            (ECLIPTA, estimate, MENU),
            (ECLIPTA, [*estimate, "a 2 v 4 b ok"], MENU),
            (LITE, [], LITE_MENU),
            (LITE, ["1"], b"zbior = "),
            (LITE, ["1", "0", "x", "1", "1"], b"podaj q "),
            (LITE, ["2", "2000", "1", "1", "12"], b"podaj minute: "),
            (LITE, ["3"], b"podaj JD: "),
            (LITE, ["4"], b" podaj E:   "),
            (LITE, ["1", "0", "x", "2450000", "1", "0", "5", "0"], b"Mobs=   Typ=        "),
            (LITE, ["1", "0", "x", "2450000", "1", "0", "5", "obs.dat"],
             b"           jesli CZAS  i TYP_MINIMUM --> 1  \r\n"),
            (LITE, ["1", "0", "x", "2450000", "1", "0", "6"], b"podaj JD  "),
            (LITE, ["1", "0", "x", "2450000", "1", "0", "7"], b"podaj rok:  "),
        ]
        for program, before, last in rows:
            with self.subTest(program=os.path.basename(program), answers=before):
                r = run(program, answers(*before), files)
                self.assertEqual(r.status, 4, r.stderr)
                self.assertIn(b"Error 94", r.stderr)
                self.assertTrue(r.stdout.endswith(last + b"\r\n"), r.stdout[-200:])
                self.assertTrue(r.oc == b"" or r.oc.endswith(b"\r\n"))

    def test_the_log_keeps_what_was_written_before(self):
        r = run(ECLIPTA, answers("11", "pierwsza", "11", "druga", "4"))
        self.assertEqual(r.status, 4)
        self.assertBytes(r.oc, log("pierwsza".ljust(60), "druga".ljust(60)))


class KilledAtAPrompt(DialogueCase):
    """SIGKILL at a prompt: every record written before the prompt is in oc.out."""

    def kill_at(self, program, stdin, prompt, count, files):
        with tempfile.TemporaryDirectory() as d:
            for name, data in files.items():
                with open(os.path.join(d, name), "wb") as f:
                    f.write(data.encode("latin-1"))
            p = subprocess.Popen([program], cwd=d, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
            p.stdin.write(stdin)
            p.stdin.flush()  # the pipe stays open: the program waits at the next prompt
            seen, deadline = b"", time.monotonic() + 60
            while seen.count(prompt) < count:
                self.assertLess(time.monotonic(), deadline, "the prompt did not come")
                ready, _, _ = select.select([p.stdout], [], [], 1)
                if ready:
                    chunk = os.read(p.stdout.fileno(), 65536)
                    self.assertTrue(chunk, "the program ended before the prompt")
                    seen += chunk
            time.sleep(0.2)  # nothing more is written while it waits
            p.send_signal(signal.SIGKILL)
            p.wait(timeout=30)
            p.stdin.close()
            p.stdout.close()
            self.assertEqual(p.returncode, -signal.SIGKILL)
            with open(os.path.join(d, "oc.out"), "rb") as f:
                return f.read()

    def test_at_the_menu_after_several_results(self):
        M0, P, E = 2450000.5, 2.1, 100.5
        stdin = answers("11", "pierwsza noc", "11", "druga noc", *keyboard_star(M0, P), "4", repr(E))
        got = self.kill_at(ECLIPTA, stdin, MENU, 5, {})
        name = "Test Star".ljust(14)
        self.assertBytes(got, log("pierwsza noc".ljust(60), "druga noc".ljust(60), [name],
                                  zero_star_record(P, M0), ["m0=", D(M0), " p=", S(P), " q=", S(0.0)],
                                  ["mc = ", D((E * P + M0) + 0.0)]))

    def test_in_choice_5_at_the_question_after_its_lines(self):
        M0, P = 2450000.0, 1.0
        times = [2450010.3, 2450020.4, 2450031.6]
        stdin = answers(*keyboard_star(M0, P), "5", "obs.dat", "0")
        got = self.kill_at(ECLIPTA, stdin, b"czy poprawi\xe6 efemeryde ? t/n ", 1,
                           {"obs.dat": "".join("%r\r\n" % t for t in times)})
        lines = [oc_line(t - (E * P + M0), E, t) for t, E in zip(times, [10.0, 20.0, 32.0])]
        name = "Test Star".ljust(14)
        self.assertBytes(got, log([name], zero_star_record(P, M0), ["m0=", D(M0), " p=", S(P), " q=", S(0.0)],
                                  *lines, ["ilosc minimow=", I(3)]))

    def test_compact_edition_at_the_menu(self):
        stdin = answers("4", "10", "4", "-3.5")
        got = self.kill_at(LITE, stdin, LITE_MENU, 3, {})
        self.assertBytes(got, log(["mc = ", D(0.0)], ["mc = ", D(0.0)]))


class LongLinesAndLargeFiles(DialogueCase):
    MILLION = 1_000_000

    def test_million_character_answers(self):
        r = run(ECLIPTA, answers("11 " + "x" * self.MILLION, "y" * self.MILLION, "11", "z" * 59 + " " * self.MILLION,
                                 " " * self.MILLION + "0"))
        self.assertEqual(r.status, 0, r.stderr)
        self.assertBytes(r.oc, log("y" * 60, "z" * 59 + " "))
        # a file name typed a million characters long is cut to 14
        r = run(ECLIPTA, answers(*keyboard_star(2450000.0, 1.0), "9", "b" * self.MILLION, "0"))
        self.assertEqual(r.status, 0, r.stderr)
        self.assertIn("b" * 14, r.files)
        self.assertEqual(r.files["b" * 14], b"")

    def test_million_character_lines_in_files(self):
        # the name record: its first 14 characters; the two words cut to 14 characters
        long_name = "KO" + "o" * self.MILLION + " Aql" + " x" * 1000
        r = run(ECLIPTA, answers("1", "ko.cat", "0"),
                {"ko.cat": long_name + "\r\n19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1 2450000.5 " + "9 " * self.MILLION
                 + "\r\n"})
        self.assertEqual(r.status, 0, r.stderr)
        self.assertBytes(r.oc.split(b"\r\n")[0], ("KO" + "o" * 12).encode())
        self.assertBytes(r.oc.split(b"\r\n")[1],
                         b" 19 34 12.3   1 23 45.6   10.5  0.800 0.5   2.1000000000 2450000.50000 0.5")
        # layout 2: a damaged record a million characters long is passed over
        M0, P = 2450000.0, 1.0
        rec = "     %12.5f       pri \r\n"
        obs = "min\r\n" + rec % 2450010.3 + "x" * self.MILLION + "\r\n" + rec % 2450020.4
        r = run(ECLIPTA, answers(*keyboard_star(M0, P), "5", "obs.dat", "2", "n", "0"), {"obs.dat": obs})
        self.assertEqual(r.status, 0, r.stderr)
        self.assertIn(log(["ilosc minimow=", I(2)]), r.oc)

    def test_two_hundred_thousand_minima(self):
        M0, P, n = 2450000.0, 1.0, 200_000
        obs = "".join("%d.25\r\n" % (2450000 + k) for k in range(n))
        # every O-C is 0.25: the fit cannot be formed, and nothing is asked
        r = run(ECLIPTA, answers(*keyboard_star(M0, P), "5", "obs.dat", "0", "0"), {"obs.dat": obs}, timeout=300)
        self.assertEqual(r.status, 0, r.stderr)
        lines = r.oc.split(b"\r\n")
        self.assertEqual(len(lines), 3 + n + 2)  # the echo, the O-C lines, the count, the end
        self.assertBytes(lines[3 + n - 1], oc_line(0.25, float(n - 1), 2450000.0 + n - 1 + 0.25))
        self.assertBytes(lines[3 + n], log(["ilosc minimow=", I(n)])[:-2])

    def test_light_curve_of_a_hundred_thousand_records(self):
        # a V-shaped minimum at 2450000.55 sampled every 0.002 d over 200 days: the window
        # keeps 199 points, the other records are read and passed over
        def mag(k, t):
            return 10 + max(0.0, 0.5 - abs(t - 2450000.55)) + 0.002 * ((k * 37) % 11 - 5) / 5
        times = [2449900.0 + k * 0.002 for k in range(100_000)]
        recs = "".join("%.4f %.4f\r\n" % (t, mag(k, t)) for k, t in enumerate(times))
        r = run(ECLIPTA, answers("10", "lc.dat", "2450000.553 0.2", "0"), {"lc.dat": recs}, timeout=300)
        self.assertEqual(r.status, 0, r.stderr)
        self.assertIn(b"minimum= ", r.oc)
        self.assertNotIn(b"nie znaleziono", r.oc)
        self.assertNotIn(b"za duzo", r.oc)


if __name__ == "__main__":
    unittest.main()
