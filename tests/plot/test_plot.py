"""eclipta-plot on results logs made by running eclipta on the examples: the tables against
values computed here from the inputs, the marks gnuplot drew against the tables, the
pictures' stated sizes, and the subcommands' messages and exit statuses."""

import csv
import math
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

BIN_DIR = os.environ.get("ECLIPTA_BIN_DIR", os.path.join(os.path.dirname(__file__), "../../build/release"))
ECLIPTA = os.path.join(BIN_DIR, "shell", "eclipta")
LITE = os.path.join(BIN_DIR, "lite", "eclipta-lite")
PLOT = os.path.join(BIN_DIR, "plot", "eclipta-plot")
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../examples")
HAVE_GNUPLOT = shutil.which("gnuplot") is not None

M0, P = 2443200.3063, 1.1952499  # rzcas.cat
Q_M0, Q_P, Q_q = 2443200.3063, 1.1952499, 1e-10  # typed for the star "RZq"
KEYBOARD_MOBS = 2461400.3785
LC_T0, LC_W = 2461400.378, 0.08

SESSION = [
    "1", "rzcas.cat",
    "5", "rzcas_tt.dat", "1", "t",          # visit 1 (layout 1), correction accepted
    "5", "rzcas_tt.dat", "1", "n",          # visit 2: the same file again
    "5", "0", repr(KEYBOARD_MOBS), "1",     # visit 3, at the keyboard
    "5", "minrzcas.dat", "2", "n",          # visit 4 (layout 2)
    "9", "rzcasmag.dat",
    "10", "rzcas.lc", "%r %r" % (LC_T0, LC_W),
    "1", "0", "RZq", repr(Q_M0), repr(Q_P), repr(Q_q),
    "5", "rzcas_t.dat", "0", "n",           # visit 5 (layout 0), with O-C2 lines
    "0",
]


def oc_files(prefix, stem, picture=None):
    """What oc writes for a star, in order."""
    files = [prefix + stem + ".oc-fit.csv", prefix + stem + ".oc.csv"] + [
        prefix + stem + kind for kind in (".oc-minima.csv", ".oc-param.csv", ".oc-report.txt", ".oc-curve.dat",
                                          ".oc-points.dat", ".oc.gp")]
    return files + ([prefix + stem + ".oc." + picture] if picture else [])


def polyfit2(x, y):
    """The unweighted quadratic y = c0 + c1 x + c2 x^2 by the normal equations about the mean."""
    n = len(x)
    m = sum(x) / n
    u = [xi - m for xi in x]
    S = [[sum(ui ** (i + j) for ui in u) for j in range(3)] for i in range(3)]
    b = [sum(yi * ui ** i for ui, yi in zip(u, y)) for i in range(3)]
    # Cramer's rule on the 3x3 system
    def det(a):
        return (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))
    d = det(S)
    c = []
    for k in range(3):
        a = [row[:] for row in S]
        for i in range(3):
            a[i][k] = b[i]
        c.append(det(a) / d)
    # back from u = x - m
    return [c[0] - c[1] * m + c[2] * m * m, c[1] - 2 * c[2] * m, c[2]]


def slurp(path, mode="r"):
    with open(path, mode, **({} if "b" in mode else {"encoding": "latin-1"})) as f:
        return f.read()


def example(name):
    return slurp(os.path.join(EXAMPLES, name)).splitlines()


def layout0(name):
    """Time only: every minimum undetermined (type 0)."""
    return [(float(l.split()[0]), 0) for l in example(name) if l.strip()]


def layout1(name):
    return [(float(l.split()[0]), int(l.split()[1])) for l in example(name) if l.strip()]


def layout2(name):
    """A TAKR min*.* list: a heading, then the time in columns 6-17 and "pri" in 25-27."""
    return [(float(l[5:17]), 1 if l[24:27] == "pri" else 0) for l in example(name)[1:] if l.strip()]


def epoch(Mobs, kind, M0, P):
    """The program's epoch: the nearest whole number for a primary or undetermined minimum
    (halves away from zero), the nearest whole + 1/2 for a secondary."""
    x = (Mobs - M0) / P
    if kind == 2:
        if x == int(x):
            return x + 0.5 if x >= 0 else x - 0.5
        return math.floor(x) + 0.5
    return math.copysign(math.floor(abs(x) + 0.5), x)


def fit(points):
    """Straight line through (E, O-C): slope, intercept, r and their standard errors."""
    n = len(points)
    Eb = sum(e for e, _ in points) / n
    yb = sum(y for _, y in points) / n
    sxx = sum((e - Eb) ** 2 for e, _ in points)
    sxy = sum((e - Eb) * (y - yb) for e, y in points)
    syy = sum((y - yb) ** 2 for _, y in points)
    b = sxy / sxx
    a = yb - b * Eb
    s = math.sqrt(sum((y - a - b * e) ** 2 for e, y in points) / (n - 2))
    return dict(dP=b, dM0=a, r=sxy / math.sqrt(sxx * syy), dP_error=s / math.sqrt(sxx),
                dM0_error=s * math.sqrt(1 / n + Eb * Eb / sxx))


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", path
    return struct.unpack(">II", head[16:24])


def svg_series(path):
    """The marks of every plotted series of a gnuplot SVG: {title: [(x, y), ...]}."""
    text = slurp(path, "rb").decode("utf-8")
    series = {}
    for block in re.split(r'<g id="gnuplot_plot_\d+[a-z]?"', text)[1:]:
        title = re.search(r"<title>(.*?)</title>", block).group(1)
        marks = [(float(x), float(y)) for x, y in
                 re.findall(r"<use xlink:href='#gpPt\d+' transform='translate\(([-\d.]+),([-\d.]+)\)", block)]
        series[title] = marks
    return series


class Session(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="plot-")
        for name in os.listdir(EXAMPLES):
            if not name.endswith(".md"):
                shutil.copy(os.path.join(EXAMPLES, name), cls.dir)
        answers = "".join(a + "\n" for a in SESSION).encode()
        run = subprocess.run([ECLIPTA], input=answers, cwd=cls.dir, capture_output=True, timeout=60)
        assert run.returncode == 0, run.stderr
        cls.log = os.path.join(cls.dir, "oc.out")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def plot(self, *args, expect=0):
        run = subprocess.run([PLOT, *args], cwd=self.dir, capture_output=True, timeout=60)
        self.assertEqual(run.returncode, expect, run.stderr.decode())
        return run.stdout.decode(), run.stderr.decode()

    def table(self, name):
        raw = slurp(os.path.join(self.dir, name), "rb")
        self.assertNotIn(b"\r", raw)
        self.assertTrue(raw.endswith(b"\n"))
        self.assertIsNone(re.search(rb"\d[dDeE][-+]?\d", raw), "exponents in " + name)
        return list(csv.DictReader(raw.decode().splitlines()))

    # ---- oc ----------------------------------------------------------------------
    def expected_oc(self):
        """Visits 1, 3, 4 and 5 (2 repeats 1), from the inputs fed to eclipta."""
        def visit(number, obs, M0, P, star="RZ Cas", q=None):
            rows = []
            for Mobs, kind in obs:
                E = epoch(Mobs, kind, M0, P)
                row = dict(star=star, visit=number, E=E, oc=Mobs - (M0 + P * E), Mobs=Mobs, kind=kind)
                if q is not None:
                    row["oc2"] = Mobs - (M0 + P * E + q * E * E)
                rows.append(row)
            return rows

        rows = visit(1, layout1("rzcas_tt.dat"), M0, P)
        f = fit([(r["E"], r["oc"]) for r in rows])
        M0c, Pc = M0 + f["dM0"], P + f["dP"]
        rows += visit(3, [(KEYBOARD_MOBS, 1)], M0c, Pc)
        rows += visit(4, layout2("minrzcas.dat"), M0c, Pc)
        q_rows = visit(5, layout0("rzcas_t.dat"), Q_M0, Q_P, "RZq", Q_q)
        return rows, q_rows, f, (M0c, Pc)

    def check_rows(self, got, want):
        self.assertEqual(len(got), len(want))
        for g, w in zip(got, want):
            self.assertEqual(g["star"], w["star"])
            self.assertEqual(int(g["visit"]), w["visit"])
            self.assertEqual(float(g["E"]), w["E"])
            # the log holds O-C from its single value, to 8 decimals
            self.assertAlmostEqual(float(g["oc_days"]), single(w["oc"]), delta=6e-9)
            self.assertAlmostEqual(float(g["Mobs"]), w["Mobs"], delta=6e-8)
            # the log keeps no type: undetermined minima were reduced as primaries
            self.assertEqual(g["type"], "secondary" if w["kind"] == 2 else "primary")
            if "oc2" in w:
                self.assertAlmostEqual(float(g["oc2_days"]), w["oc2"], delta=1e-9)
                self.assertEqual(float(g["E2"]), w["E"])
            else:
                self.assertEqual(g["oc2_days"], "")

    def test_oc_tables_hold_every_minimum_of_each_visit(self):
        out, err = self.plot("oc", "--no-pictures", "-o", "t1/", "oc.out")
        self.assertEqual(out.split(), oc_files("t1/", "rz-cas") + oc_files("t1/", "rzq"))
        self.assertIn("visit 2 (line ", err)
        self.assertIn("repeats the minima of visit 1 of RZ Cas", err)
        rows, q_rows, f, (M0c, Pc) = self.expected_oc()
        self.check_rows(self.table("t1/rz-cas.oc.csv"), rows)
        self.check_rows(self.table("t1/rzq.oc.csv"), q_rows)
        # the fitted lines of the file visits, with the errors from the scatter about them
        fits = self.table("t1/rz-cas.oc-fit.csv")
        self.assertEqual([(r["visit"], r["n"], r["accepted"]) for r in fits], [("1", "15", "yes"), ("4", "13", "no")])
        row = fits[0]
        for key in ("dP", "dM0", "dP_error", "dM0_error"):
            self.assertAlmostEqual(float(row[key + "_days"]), f[key], delta=2e-3 * abs(f[key]) + 1e-9, msg=key)
        self.assertAlmostEqual(float(row["r"]), f["r"], delta=1e-5)
        self.assertAlmostEqual(float(row["new_M0"]), M0c, delta=6e-6)
        self.assertAlmostEqual(float(row["new_P"]), Pc, delta=6e-11)

    def test_every_minimum_once_on_the_first_ephemeris(self):
        # visit 1 accepted a correction, so visits 3 and 4 were reduced against another
        # ephemeris; the analysis takes them all back to rzcas.cat's, each minimum once
        self.plot("oc", "--no-pictures", "-o", "t2/", "oc.out")
        rows, _, _, _ = self.expected_oc()
        want = {}
        for r in rows:
            want.setdefault(round(r["Mobs"], 6), r)
        got = self.table("t2/rz-cas.oc-minima.csv")
        self.assertEqual(len(got), len(want))
        for g in got:
            w = want[round(float(g["time"]), 6)]
            E = epoch(w["Mobs"], w["kind"], M0, P)
            self.assertEqual(float(g["E"]), E)
            self.assertAlmostEqual(float(g["oc_days"]), w["Mobs"] - (M0 + P * E), delta=6e-8)
            self.assertEqual(g["error_days"], "")
        self.assertEqual({g["source"] for g in got}, {"visit 1", "keyboard"})
        report = slurp(os.path.join(self.dir, "t2/rz-cas.oc-report.txt"))
        self.assertIn("Min = 2443200.306300 + 1.1952499000 E", report)
        self.assertIn("equal weights", report)

    def test_quadratic_of_the_log_against_a_named_ephemeris(self):
        out, _ = self.plot("oc", "--no-pictures", "-o", "t5/", "oc.out", "--ephemeris", "rzcas.cat", "--model",
                           "quadratic")
        self.assertIn("model quadratic", out)
        self.assertIn("(rzcas.cat (RZ Cas))", out)
        params = {r["parameter"] + r["unit"]: r for r in self.table("t5/rz-cas.oc-param.csv")}
        self.assertEqual(list(self.table("t5/rz-cas.oc-param.csv")[0].keys()), ["parameter", "value", "error", "unit"])
        # the quadratic of the same minima by unweighted least squares, here
        got = self.table("t5/rz-cas.oc-minima.csv")
        E = [float(g["E"]) for g in got]
        y = [float(g["oc_days"]) for g in got]
        c = polyfit2(E, y)
        for key, want in (("Qd/epoch^2", c[2]), ("Pd", P + c[1]), ("M0JD", M0 + c[0])):
            self.assertAlmostEqual(float(params[key]["value"]), want, delta=0.01 * float(params[key]["error"]), msg=key)
        # dP/dt = 2 Q / P per day, in days a year and seconds a century
        rate = 2 * float(params["Qd/epoch^2"]["value"]) / float(params["Pd"]["value"])
        for key, want in (("dP/dtd/yr", rate * 365.25), ("dP/dts/century", rate * 365.25 * 86400 * 100)):
            self.assertAlmostEqual(float(params[key]["value"]), want, delta=0.02 * float(params[key]["error"]), msg=key)

    def test_table_of_minima_with_a_third_body(self):
        out, err = self.plot("oc", "-f", "svg", "-o", "t6/", os.path.join(EXAMPLES, "minima.txt"), "--ephemeris",
                             "2443200.2640,1.1952529", "--model", "lite+quadratic")
        self.assertIn("preferred: lite+quadratic by AIC, lite+quadratic by BIC", out)
        self.assertIn("weights: 1/error^2", out)
        params = {r["parameter"] + r["unit"]: r for r in self.table("t6/minima.oc-param.csv")}
        # the orbit make_minima.py put into the table
        for key, true in (("Ad", 0.011), ("P3yr", 19.0), ("e", 0.35), ("omegadeg", 110.0)):
            value, error = float(params[key]["value"]), float(params[key]["error"])
            self.assertLess(abs(value - true), 3 * error, key)
        if HAVE_GNUPLOT:
            svg = slurp(os.path.join(self.dir, "t6/minima.oc.svg"), "rb").decode("utf-8")
            for text in ("minima.txt", "O-C [d]", "LiTE [d]", "O-C - model [d]", "epoch E [cycles]", "year",
                         "model lite+quadratic"):
                self.assertIn(text, svg)

    def test_observation_file_needs_an_ephemeris(self):
        _, err = self.plot("oc", os.path.join(EXAMPLES, "rzcas_tt.dat"), expect=1)
        self.assertIn("needs --ephemeris", err)
        out, _ = self.plot("oc", "--no-pictures", "-o", "t8/", os.path.join(EXAMPLES, "rzcas_tt.dat"), "-e",
                           "2443200.3063,1.1952499")
        rows = self.table("t8/rzcas_tt.oc-minima.csv")
        obs = layout1("rzcas_tt.dat")
        self.assertEqual(len(rows), len(obs))
        for r, (Mobs, kind) in zip(rows, obs):
            self.assertEqual(float(r["E"]), epoch(Mobs, kind, M0, P))
        _, err = self.plot("oc", "oc.out", "--model", "cubic", expect=2)
        _, err = self.plot("oc", "oc.out", "--ephemeris", "1,0", expect=2)
        self.assertIn("positive", err)

    @unittest.skipUnless(HAVE_GNUPLOT, "gnuplot is not installed")
    def test_png_pictures_have_their_stated_size(self):
        out, _ = self.plot("oc", "-o", "t3/", "oc.out")
        self.assertEqual(png_size(os.path.join(self.dir, "t3/rz-cas.oc.png")), (800, 600))
        self.plot("fold", "-s", "640x480", "-o", "t3/", "oc.out")
        self.assertEqual(png_size(os.path.join(self.dir, "t3/rz-cas.fold.png")), (640, 480))
        self.plot("kvw", "-o", "t3/", "rzcas.lc", repr(LC_T0), repr(LC_W))
        self.assertEqual(png_size(os.path.join(self.dir, "t3/rzcas.kvw.png")), (800, 600))
        self.plot("oc", "-f", "pdf", "-o", "t3/", "oc.out")
        self.assertEqual(slurp(os.path.join(self.dir, "t3/rz-cas.oc.pdf"), "rb")[:5], b"%PDF-")

    def test_without_gnuplot_the_tables_are_written(self):
        out, err = self.plot("oc", "--gnuplot", "/nonexistent/gnuplot", "-o", "t4/", "oc.out", expect=3)
        self.assertIn("t4/rz-cas.oc.csv", out.split())
        self.assertNotIn("t4/rz-cas.oc.png", out.split())
        self.assertIn("gnuplot-nox", err)
        self.assertTrue(os.path.exists(os.path.join(self.dir, "t4/rz-cas.oc.gp")))

    # ---- fold --------------------------------------------------------------------
    def test_fold_table_and_picture(self):
        out, _ = self.plot("fold", "-f", "svg", "-o", "t5/", "oc.out", expect=0 if HAVE_GNUPLOT else 3)
        rows = self.table("t5/rz-cas.fold.csv")
        lc = [tuple(map(float, line.split())) for line in example("rzcasmag.dat") if line.strip()]
        n = len(lc)
        self.assertEqual(len(rows), 2 * n)
        # choice 9: E = trunc(x - 0.5) of the mean time, phases from Mcalc = M0 + E P, with
        # the ephemeris as corrected by visit 1
        M0c, Pc = self.corrected()
        E = math.trunc((sum(t for t, _ in lc) / n - M0c) / Pc - 0.5)
        Mcalc = M0c + E * Pc
        want = sorted((((t - Mcalc) / Pc) % 1.0, m, t) for t, m in lc)
        for i, r in enumerate(rows):
            ph, m, t = want[i % n]
            self.assertAlmostEqual(float(r["phase"]), ph + (i >= n), delta=2e-5)
            self.assertAlmostEqual(float(r["brightness_mag"]), m, delta=0.0051)
            self.assertAlmostEqual(float(r["original_jd"]), t, delta=6e-6)
        if HAVE_GNUPLOT:
            series = svg_series(os.path.join(self.dir, "t5/rz-cas.fold.svg"))
            marks = series["observations (each shown at phase and phase + 1)"]
            self.assertEqual(len(marks), 2 * n + 1)
            faint = max(range(2 * n), key=lambda i: float(rows[i]["brightness_mag"]))
            bright = min(range(2 * n), key=lambda i: float(rows[i]["brightness_mag"]))
            self.assertGreater(marks[faint][1], marks[bright][1])  # magnitudes grow downwards
            self.assertTrue(any(t.startswith("mean minimum: E = ") for t in series))

    def corrected(self):
        _, _, f, corrected = self.expected_oc()
        return corrected

    # ---- kvw ---------------------------------------------------------------------
    def test_kvw_reports_choice_10s_minimum_and_the_symmetric_fit(self):
        out, _ = self.plot("kvw", "-f", "svg", "-o", "t6/", "-n", "RZ Cas", "rzcas.lc", repr(LC_T0), repr(LC_W),
                           expect=0 if HAVE_GNUPLOT else 3)
        lines = out.splitlines()
        log = slurp(self.log)
        # choice 10's report in the log, in its own digits
        m = re.search(r"minimum=\s+(\S+)\s+\+/-\s+(\S+)", log)
        self.assertEqual(lines[0], "minimum " + m.group(1))
        self.assertEqual(lines[1], "kvw error " + m.group(2))
        # the symmetric fit: near KWEE's time, within a few of its own errors (the example's
        # curve is one symmetric eclipse with a noise of 0.008 mag)
        fit_time = float(re.fullmatch(r"time (\S+)", lines[2]).group(1))
        fit_error = float(re.fullmatch(r"error (\S+)", lines[3]).group(1))
        self.assertLess(abs(fit_time - float(m.group(1))), 4 * fit_error + float(m.group(2)))
        self.assertTrue(0 < fit_error < 1e-3)
        self.assertEqual(lines[4], "flags -")
        self.assertRegex(lines[5], r"^n \d+$")
        self.assertEqual(lines[6:9], ["t6/rz-cas.kvw-s.csv", "t6/rz-cas.kvw-result.csv", "t6/rz-cas.kvw-fit.csv"])
        points = self.table("t6/rz-cas.kvw.csv")
        inside = [(t, y) for t, y in (map(float, l.split()) for l in example("rzcas.lc") if l.strip())
                  if abs(t - LC_T0) < LC_W]
        self.assertEqual(len(points), len(inside))
        if HAVE_GNUPLOT:
            series = svg_series(os.path.join(self.dir, "t6/rz-cas.kvw.svg"))
            self.assertEqual(len(series["%d points in the window" % len(inside)]), len(inside) + 1)
            self.assertEqual(len(series["S at the three centres"]), 3 + 1)
        # the revised error stays in the result table, from the parabola of choice 10 (A in
        # its log) and the scatter given by --rms
        A = float(log.split("SIGMA")[-1].split()[0])
        self.plot("kvw", "--no-pictures", "--rms", "0.02", "-o", "t7/", "rzcas.lc", repr(LC_T0), repr(LC_W))
        head, row = slurp(os.path.join(self.dir, "t7/rzcas.kvw-result.csv")).splitlines()[:2]
        result = dict(zip(head.split(","), row.split(",")))
        revised = float(result["revised_error_days"])
        self.assertAlmostEqual(revised, math.sqrt(2 * 0.02 ** 2 / A), delta=4e-3 * revised)
        self.assertEqual(result["sigma_f_from"], "rms")

    def test_kvw_times_a_dense_minimum_beyond_kwees_tables(self):
        # 3000 points of a Gaussian dip (sigma 0.015 d, 0.5 mag, noise 0.001 mag): about 2400
        # fall in the window, more than KWEE takes; the symmetric fit times it alone
        import random
        rng = random.Random(5)
        truth = 2460100.4123
        times = sorted(truth - 0.1 + 0.2 * rng.random() for _ in range(3000))
        with open(os.path.join(self.dir, "dense.lc"), "w") as f:
            for t in times:
                u = (t - truth) / 0.015
                f.write("%.6f %.5f\n" % (t, 10 + 0.5 * math.exp(-0.5 * u * u) + rng.gauss(0, 0.001)))
        T0, W = truth + 0.002, 0.08
        out, err = self.plot("kvw", "-f", "svg", "-o", "t8/", "dense.lc", repr(T0), repr(W),
                             expect=0 if HAVE_GNUPLOT else 3)
        self.assertIn("KWEE finds no minimum (more than 500 points in the window)", err)
        lines = out.splitlines()
        self.assertEqual(lines[:2], ["minimum -", "kvw error -"])
        result = dict(zip(*(l.split(",") for l in slurp(os.path.join(self.dir, "t8/dense.kvw-result.csv"))
                            .splitlines()[:2])))
        self.assertEqual((result["minimum"], result["kvw_error_days"]), ("-", "-"))
        fit_time, fit_error = float(result["time"]), float(result["error_days"])
        # the least error of a time from these points: noise / sqrt(sum of m'(t)^2), m' the
        # slope of the dip (the Fisher information of T; depth and width are orthogonal to
        # T on a symmetric dip)
        slope2 = sum((0.5 * math.exp(-0.5 * ((t - truth) / 0.015) ** 2) * (t - truth) / 0.015 ** 2) ** 2
                     for t in times if abs(t - T0) < W)
        least = 0.001 / math.sqrt(slope2)
        self.assertTrue(0.8 < fit_error / least < 1.6, (fit_error, least))
        self.assertLess(abs(fit_time - truth), 4 * fit_error)
        # times written to six decimals meet now and then: such points are merged into one
        inside = len({"%.6f" % t for t in times if abs(t - T0) < W})
        self.assertGreater(inside, 500)
        self.assertEqual(len(self.table("t8/dense.kvw.csv")), inside)
        if HAVE_GNUPLOT:
            series = svg_series(os.path.join(self.dir, "t8/dense.kvw.svg"))
            self.assertEqual(len(series["%d points in the window" % inside]), inside + 1)
            self.assertNotIn("S at the three centres", series)

    def test_kvw_without_a_minimum_fails(self):
        _, err = self.plot("kvw", "--no-pictures", "rzcas.lc", repr(LC_T0), "0.0004", expect=1)
        self.assertIn("no minimum found", err)
        _, err = self.plot("kvw", "missing.dat", "1", "1", expect=1)
        self.assertIn("cannot read missing.dat", err)

    # ---- messages ----------------------------------------------------------------
    def test_logs_without_minima_and_damaged_lines(self):
        quiet = os.path.join(self.dir, "quiet")
        os.makedirs(quiet, exist_ok=True)
        subprocess.run([ECLIPTA], input=b"2\n2000\n1\n1.5\n0\n", cwd=quiet, capture_output=True, timeout=60)
        _, err = self.plot("oc", "quiet/oc.out", expect=1)
        self.assertIn("holds no O-C lines", err)
        _, err = self.plot("fold", "quiet/oc.out", expect=1)
        self.assertIn("holds no folded list", err)
        # an O-C line whose number has turned into asterisks, and one cut short
        lines = slurp(self.log, "rb").split(b"\r\n")
        bad = [i for i, l in enumerate(lines) if l.startswith(b" o-c= ")][:2]
        lines[bad[0]] = lines[bad[0]][:7] + b"*" * 12 + lines[bad[0]][19:]
        lines[bad[1]] = lines[bad[1]][:30]
        with open(os.path.join(self.dir, "damaged.out"), "wb") as f:
            f.write(b"\r\n".join(lines))
        _, err = self.plot("oc", "--no-pictures", "-o", "t7/", "damaged.out")
        for i in bad:
            self.assertIn("damaged.out:%d: damaged O-C line, passed over" % (i + 1), err)
        rows = self.table("t7/rz-cas.oc.csv")
        self.assertEqual([r["visit"] for r in rows].count("1"), 13)

    def test_logs_of_the_compact_edition(self):
        # no count record there: the lines of one file run together, a typed minimum after
        # another record stands apart
        work = os.path.join(self.dir, "lite")
        os.makedirs(work, exist_ok=True)
        for name in ("rzcas.cat", "rzcas_tt.dat"):
            shutil.copy(os.path.join(EXAMPLES, name), work)
        # choice 4 between them writes a record of its own to the log
        answers = "1\nrzcas.cat\n5\nrzcas_tt.dat\n1\n4\n100\n5\n0\n%r 1\n0\n" % KEYBOARD_MOBS
        subprocess.run([LITE], input=answers.encode(), cwd=work, capture_output=True, timeout=60)
        self.plot("oc", "--no-pictures", "-o", "lite/", "lite/oc.out")
        rows = self.table("lite/rz-cas.oc.csv")
        obs = layout1("rzcas_tt.dat") + [(KEYBOARD_MOBS, 1)]
        self.assertEqual(len(rows), len(obs))
        for r, (Mobs, kind) in zip(rows, obs):
            E = epoch(Mobs, kind, M0, P)
            self.assertEqual(float(r["E"]), E)
            self.assertAlmostEqual(float(r["oc_days"]), single(Mobs - (M0 + P * E)), delta=6e-9)
            # Mobs is Mcalc + O-C there: Mcalc to 7 decimals (16 digits), O-C to 8
            self.assertAlmostEqual(float(r["Mobs"]), Mobs, delta=1.5e-7)
        self.assertEqual({(r["visit"], r["source"]) for r in rows}, {("1", "file"), ("2", "keyboard")})

    @unittest.skipUnless(HAVE_GNUPLOT, "gnuplot is not installed")
    def test_star_names_are_only_names(self):
        # a name that gnuplot would run, quote or escape if it were taken into a script
        work = os.path.join(self.dir, "names")
        os.makedirs(work, exist_ok=True)
        with open(os.path.join(work, "x.cat"), "wb") as f:
            f.write(b"`touch PWNED`\r\n0 0 0 0 0 0 0 0 0 1.0 2450000.0\r\n")
        with open(os.path.join(work, "y.cat"), "wb") as f:
            f.write(b"x a'b\"c\\\r\n0 0 0 0 0 0 0 0 0 1.0 2450000.0\r\n")
        answers = b"1\nx.cat\n5\n0\n2450010.3\n1\n1\ny.cat\n5\n0\n2450011.2\n2\n0\n"
        subprocess.run([ECLIPTA], input=answers, cwd=work, capture_output=True, timeout=60)
        out, _ = self.plot("oc", "-o", "names/", "names/oc.out")
        self.assertEqual(out.split(), oc_files("names/", "touch-pwned", "png") + oc_files("names/", "x-abc", "png"))
        self.assertFalse(os.path.exists(os.path.join(work, "PWNED")))
        rows = self.table("names/x-abc.oc.csv")
        self.assertEqual(rows[0]["star"], "x a'b\"c\\")

    def test_usage(self):
        for args in ([], ["draw", "oc.out"], ["kvw", "rzcas.lc", "x", "1"], ["-f", "gif", "oc", "oc.out"]):
            _, err = self.plot(*args, expect=2)
            self.assertIn("Try 'eclipta-plot --help'", err)
        out, _ = self.plot("--help")
        self.assertIn("Usage: eclipta-plot", out)
        out, _ = self.plot("--version")
        self.assertRegex(out, r"^eclipta-plot \(eclipta\) \d")


if __name__ == "__main__":
    unittest.main()
