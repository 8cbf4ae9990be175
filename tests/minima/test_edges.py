"""eclipta-minima at the edges of its input: curves through a pipe, of the wrong shape or
given twice, FITS tables that are odd, elements that cannot be followed, and names that
hold control characters."""
import os
import pathlib
import subprocess
import tempfile
import threading
import unittest

from test_cli import BIN, EXAMPLES, PYTHON, rows, run

NIGHT = EXAMPLES / "night2.dat"
EWDEM = EXAMPLES / "ewdem.cat"
# the elements of ewdem.cat, which the night's curve follows
M0, P = 2461400.1830, 0.3714522


class Text(unittest.TestCase):
    def test_curve_through_a_pipe(self):
        # a pipe is read once: no byte of it may go to the look for a FITS header
        for extra in [[], ["--free-form"]]:
            with self.subTest(extra=extra):
                r, w = os.pipe()
                data = NIGHT.read_bytes()
                writer = threading.Thread(target=lambda: (os.write(w, data), os.close(w)))
                writer.start()
                p = subprocess.run([str(BIN), *extra, f"/dev/fd/{r}"], capture_output=True,
                                   text=True, pass_fds=(r,), timeout=60)
                writer.join()
                os.close(r)
                self.assertEqual(p.returncode, 0, p.stderr)
                _, got = rows(p.stdout)
                self.assertEqual([x["type"] for x in got], ["s", "p"])
                for x, expect in zip(got, [M0 + P / 2, M0 + P]):
                    self.assertLess(abs(float(x["time"]) - expect), 5 * float(x["error"]) + 2e-4)

    def test_wrong_shapes_are_told_for_what_they_are(self):
        lines = NIGHT.read_text().splitlines()
        cases = [
            # four columns: damaged lines with their count, listed ten at most
            ("".join(l + " 0.01 7\n" for l in lines), "1: 4 numbers, not two or three",
             "293 more damaged lines passed over (303 in all)"),
            # errors of zero: the reason they are left out is the error
            ("".join(l + " 0\n" for l in lines), "error not above 0", "303 points"),
        ]
        with tempfile.TemporaryDirectory() as d:
            for text, first, second in cases:
                with self.subTest(first=first):
                    pathlib.Path(d, "c.dat").write_text(text)
                    p = run("c.dat", cwd=d)
                    self.assertEqual(p.returncode, 1)
                    self.assertIn(first, p.stderr)
                    self.assertIn(second, p.stderr)
                    self.assertLessEqual(len(p.stderr.splitlines()), 12)

    def test_a_night_given_twice(self):
        # the same points twice hold nothing more: the same minima, errors and flags
        once = run(NIGHT)
        with tempfile.TemporaryDirectory() as d:
            text = NIGHT.read_text()
            pathlib.Path(d, "twice.dat").write_text(text + text)
            p = run("twice.dat", cwd=d)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("303 points repeating an earlier one left out", p.stderr)
        self.assertEqual(p.stdout, once.stdout)
        self.assertEqual({x["flags"] for x in rows(p.stdout)[1]}, {"-"})

    def test_two_values_a_time(self):
        # the night and a copy 0.001 mag brighter at the same times: merged into their means,
        # the night moved by a constant, which moves neither a time nor its error (the fit's
        # level is free and the noise is measured from differences). Kept apart, the pairs'
        # differences passed for the noise and the errors came out eight times too small.
        once = rows(run(NIGHT).stdout)[1]
        lines = NIGHT.read_text().splitlines()
        brighter = [f"{l.split()[0]} {float(l.split()[1]) + 0.001:.4f}" for l in lines]
        with tempfile.TemporaryDirectory() as d:
            pathlib.Path(d, "pairs.dat").write_text("\n".join(lines + brighter) + "\n")
            p = run("pairs.dat", cwd=d)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("303 points at the time of an earlier one merged with it into their mean",
                      p.stderr)
        got = rows(p.stdout)[1]
        self.assertEqual([(x["time"], x["error"], x["type"], x["flags"]) for x in got],
                         [(x["time"], x["error"], x["type"], x["flags"]) for x in once])

    def test_marks_of_no_measurement(self):
        # a magnitude of 99.999 or -99 is no measurement: its spike hid the secondary minimum.
        # The second stands beside a measurement at its time, and is not merged into it
        lines = NIGHT.read_text().splitlines()
        lines[99] = lines[99].split()[0] + " 99.999"
        lines.insert(200, lines[199].split()[0] + " -99")
        with tempfile.TemporaryDirectory() as d:
            pathlib.Path(d, "marked.dat").write_text("\n".join(lines) + "\n")
            p = run("marked.dat", "-e", EWDEM, cwd=d)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("2 points more than 10 mag from the curve's median left out", p.stderr)
        self.assertNotIn("merged", p.stderr)
        _, got = rows(p.stdout)
        self.assertEqual([x["type"] for x in got], ["s", "p"])
        for x, expect in zip(got, [M0 + P / 2, M0 + P]):
            self.assertLess(abs(float(x["time"]) - expect), 5 * float(x["error"]) + 2e-4)


class OddFits(unittest.TestCase):
    SCRIPT = """
import numpy as np
from astropy.io import fits
rng = np.random.default_rng(5)
t = 1500.0 + np.arange(0, 0.5, 2 / 1440)
f = 1e4 * (1 - 0.3 * np.exp(-0.5 * ((t - 1500.25) / 0.02) ** 2) + rng.normal(0, 1e-3, t.size))
def write(name, time=t, flux=f, tform="D", **keys):
    cols = [fits.Column(name="TIME", format=tform, array=time),
            fits.Column(name="PDCSAP_FLUX", format="E", array=flux)]
    h = fits.BinTableHDU.from_columns(cols, name="LIGHTCURVE")
    for k, v in {"TIMESYS": "TDB", "BJDREFI": 2457000, "BJDREFF": 0.5, **keys}.items():
        if v is not None:
            h.header[k] = v
    fits.HDUList([fits.PrimaryHDU(), h]).writeto(name)
write("backwards.fits", time=t[::-1].copy(), flux=f[::-1].copy())
write("noref.fits", BJDREFI=None, BJDREFF=None)
write("textref.fits", BJDREFI="none")
write("blanksys.fits", TIMESYS="TDB X")
write("texttime.fits", time=np.array(["%.5f" % x for x in t]), tform="12A")
write("pairtime.fits", time=np.stack([t, t], 1), tform="2D")
"""

    def test_odd_tables(self):
        # (file, exit status, on the standard error, the one minimum's time)
        cases = [("backwards.fits", 0, "", 2458500.75),
                 ("noref.fits", 0, "no BJDREFI or BJDREFF", 1500.25),
                 ("textref.fits", 1, "BJDREFI is not a number", None),
                 ("blanksys.fits", 1, "TIMESYS 'TDB X' is not the name of a time scale", None),
                 ("texttime.fits", 1, "the TIME column does not hold one number a row", None),
                 ("pairtime.fits", 1, "the TIME column does not hold one number a row", None)]
        with tempfile.TemporaryDirectory() as d:
            made = subprocess.run([PYTHON, "-c", self.SCRIPT], cwd=d, capture_output=True, text=True)
            if "No module named" in made.stderr:
                self.skipTest("astropy not available")
            self.assertEqual(made.returncode, 0, made.stderr)
            for name, code, told, time in cases:
                with self.subTest(name=name):
                    p = run(name, cwd=d)
                    self.assertEqual(p.returncode, code, p.stderr)
                    self.assertIn(told, p.stderr)
                    if time is not None:
                        _, r = rows(p.stdout)
                        self.assertEqual(len(r), 1)
                        self.assertLess(abs(float(r[0]["time"]) - time), 5 * float(r[0]["error"]))


class Elements(unittest.TestCase):
    def test_elements_that_cannot_be_followed(self):
        # a period of 0.1 ms puts 5 10^8 half cycles in the night; an M0 of 10^300 days
        # leaves epochs where adding a half changes nothing: both ran without end
        with tempfile.TemporaryDirectory() as d:
            for period, m0, told in [("1e-9", "2461400.1830", "the period is too short"),
                                     ("0.3714522", "1e300", "more than 10^9 periods")]:
                with self.subTest(period=period, m0=m0):
                    pathlib.Path(d, "x.cat").write_text(
                        f"EW Dem\n18 30 0.0 40 10 0.0 11.2 0.55 0.4 {period} {m0}\n")
                    p = subprocess.run([str(BIN), str(NIGHT), "-e", "x.cat"], cwd=d,
                                       capture_output=True, text=True, timeout=60)
                    self.assertEqual(p.returncode, 1)
                    self.assertIn(told, p.stderr)


class Names(unittest.TestCase):
    def test_control_characters_are_not_echoed(self):
        p = run("no\x1b[2Jsuch.dat")
        self.assertEqual(p.returncode, 1)
        self.assertIn("no?[2Jsuch.dat", p.stderr)
        self.assertNotIn("\x1b", p.stderr)

    def test_layout_3_without_elements_is_wrong_usage_whatever_the_curve(self):
        self.assertEqual(run("missing.dat", "--layout", "3").returncode, 2)


if __name__ == "__main__":
    unittest.main()
