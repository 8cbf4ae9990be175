"""eclipta-minima as a user runs it: the examples, a TESS-like FITS file written here with
astropy, the layouts for choice 5 and the usage errors."""
import os
import pathlib
import subprocess
import tempfile
import unittest

BIN = pathlib.Path(os.environ.get("ECLIPTA_BIN_DIR", "build/release")) / "minima" / "eclipta-minima"
BIN = BIN.resolve()
EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"
PYTHON = "/usr/bin/python3"


def run(*args, cwd=None):
    return subprocess.run([str(BIN), *map(str, args)], capture_output=True, text=True, cwd=cwd)


def rows(text):
    lines = text.splitlines()
    head = lines[0].replace(",", " ").split()
    return head, [dict(zip(head, l.replace(",", " ").split())) for l in lines[1:]]


class Examples(unittest.TestCase):
    def test_night_with_two_minima(self):
        # the curve's elements put a secondary at M0 + P/2 and a primary at M0 + P
        M0, P = 2461400.1830, 0.3714522
        p = run(EXAMPLES / "night2.dat", "--ephemeris", EXAMPLES / "ewdem.cat", "--csv")
        self.assertEqual(p.returncode, 0, p.stderr)
        head, r = rows(p.stdout)
        self.assertEqual(head[:3], ["time", "error", "type"])
        self.assertEqual([x["type"] for x in r], ["s", "p"])
        for x, expect in zip(r, [M0 + P / 2, M0 + P]):
            self.assertLess(abs(float(x["time"]) - expect), 5 * float(x["error"]) + 2e-4)
            self.assertEqual(x["scale"], "as_given")

    def test_space_curve(self):
        # the file's eclipses follow rzcas.cat with an O-C of -0.0030 d
        M0, P, OC = 2443200.3063, 1.1952499, -0.0030
        p = run(EXAMPLES / "rzcas-tess.fits", "--ephemeris", EXAMPLES / "rzcas.cat")
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("60 rows left out", p.stderr)
        _, r = rows(p.stdout)
        primaries = [x for x in r if x["type"] == "p"]
        self.assertEqual(len(primaries), 3)
        for x in primaries:
            E = round((float(x["time"]) - M0) / P)
            self.assertLess(abs(float(x["time"]) - (M0 + P * E + OC)), 4 * float(x["error"]) + 1e-4)
            self.assertEqual(x["scale"], "BJD_TDB")


class ReadByTheOcTools(unittest.TestCase):
    def test_the_table_is_read_with_its_errors(self):
        plot = BIN.parent.parent / "plot" / "eclipta-plot"
        if not plot.exists():
            self.skipTest("eclipta-plot is not built")
        with tempfile.TemporaryDirectory() as d:
            table = run(EXAMPLES / "rzcas-tess.fits", "-e", EXAMPLES / "rzcas.cat").stdout
            pathlib.Path(d, "tess.txt").write_text(table)
            p = subprocess.run([str(plot), "oc", "tess.txt", "--ephemeris", str(EXAMPLES / "rzcas.cat"),
                                "--no-pictures"], capture_output=True, text=True, cwd=d)
            self.assertEqual(p.returncode, 0, p.stderr)
            report = pathlib.Path(d, "tess.oc-report.txt").read_text()
            self.assertIn("5 minima from 1 source", report)
            self.assertIn("weights: 1/error^2 of every minimum", report)


class Fits(unittest.TestCase):
    def test_times_read_as_written(self):
        # TIME in BTJD with BJDREFI 2457000 and BJDREFF 0.5: one dip at BTJD 1500.25, so
        # BJD_TDB 2458500.75; flagged rows and NaN fluxes are left out
        script = """
import numpy as np
from astropy.io import fits
rng = np.random.default_rng(3)
t = 1500.0 + np.arange(0, 0.5, 2 / 1440)
f = 1e4 * (1 - 0.3 * np.exp(-0.5 * ((t - 1500.25) / 0.02) ** 2) + rng.normal(0, 1e-3, t.size))
q = np.zeros(t.size, dtype=np.int32); q[::17] = 8
f[5::23] = np.nan
f[::17] = 1.0   # flagged rows hold wild fluxes: they must not count
cols = [fits.Column(name="TIME", format="D", array=t), fits.Column(name="PDCSAP_FLUX", format="E", array=f),
        fits.Column(name="PDCSAP_FLUX_ERR", format="E", array=np.full(t.size, 10.0)),
        fits.Column(name="QUALITY", format="J", array=q)]
h = fits.BinTableHDU.from_columns(cols, name="LIGHTCURVE")
h.header["TIMESYS"], h.header["BJDREFI"], h.header["BJDREFF"] = "TDB", 2457000, 0.5
fits.HDUList([fits.PrimaryHDU(), h]).writeto("lc.fits")
print(int((q != 0).sum() + np.isnan(f[q == 0]).sum()))
"""
        with tempfile.TemporaryDirectory() as d:
            made = subprocess.run([PYTHON, "-c", script], cwd=d, capture_output=True, text=True)
            if made.returncode != 0:
                self.skipTest("astropy not available: " + made.stderr[-200:])
            left_out = int(made.stdout)
            p = run("lc.fits", cwd=d)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertIn(f"{left_out} rows left out", p.stderr)
            _, r = rows(p.stdout)
            self.assertEqual(len(r), 1)
            self.assertLess(abs(float(r[0]["time"]) - 2458500.75), 5 * float(r[0]["error"]))
            self.assertEqual(r[0]["scale"], "BJD_TDB")


class Layouts(unittest.TestCase):
    def test_layouts_for_choice_5(self):
        night = EXAMPLES / "night2.dat"
        zero = run(night, "--layout", "0").stdout.split()
        self.assertEqual(len(zero), 2)
        one = [l.split() for l in run(night, "-e", EXAMPLES / "ewdem.cat", "--layout", "1").stdout.splitlines()]
        self.assertEqual([t for _, t in one], ["2", "1"])
        two = run(night, "-e", EXAMPLES / "ewdem.cat", "--layout", "2").stdout.splitlines()
        # one header line; the time in columns 6-17, the type in 25-27
        self.assertEqual([l[24:27] for l in two[1:]], ["sec", "pri"])
        self.assertAlmostEqual(float(two[1][5:17]), float(zero[0]), places=4)
        three = run(night, "-e", EXAMPLES / "ewdem.cat", "--layout", "3").stdout.splitlines()
        # two header lines; the epoch in columns 50-57
        self.assertEqual([float(l[49:57]) for l in three[2:]], [0.5, 1.0])
        self.assertEqual(run(night, "--layout", "3").returncode, 2)


class Usage(unittest.TestCase):
    def test_errors_and_help(self):
        for args, code in [([], 2), (["--layout", "4", "x"], 2), (["--window", "-1", "x"], 2),
                           (["--scale", "a b", "x"], 2), (["missing.dat"], 1), (["a", "b"], 2)]:
            with self.subTest(args=args):
                self.assertEqual(run(*args).returncode, code)
        self.assertIn("Usage: eclipta-minima", run("--help").stdout)
        self.assertIn("eclipta-minima (eclipta)", run("--version").stdout)

    def test_header_lines_are_reported(self):
        with tempfile.TemporaryDirectory() as d:
            src = (EXAMPLES / "night2.dat").read_text()
            pathlib.Path(d, "c.txt").write_text("JD mag\n---\n" + src)
            p = run("c.txt", cwd=d)
            self.assertEqual(p.returncode, 0)
            self.assertIn("2 header lines passed over (line 1 to 2)", p.stderr)


if __name__ == "__main__":
    unittest.main()
