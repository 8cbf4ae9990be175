"""eclipta-plot on logs and light curves as they reach users: converted line ends, damaged
and cut-off logs, the logs of the compact edition, which hold no count of minima, and light
curves with a header. Each log is made by running the programs on the examples; the
expected grouping follows from the sessions."""

import csv
import os
import shutil
import subprocess
import tempfile
import unittest

BIN_DIR = os.environ.get("ECLIPTA_BIN_DIR", os.path.join(os.path.dirname(__file__), "../../build/release"))
ECLIPTA = os.path.join(BIN_DIR, "shell", "eclipta")
LITE = os.path.join(BIN_DIR, "lite", "eclipta-lite")
PLOT = os.path.join(BIN_DIR, "plot", "eclipta-plot")
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../examples")
KEYBOARD_MOBS = "2461400.3785"


def minima(name):
    with open(os.path.join(EXAMPLES, name)) as f:
        return [line for line in f if line.strip()]


class Logs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="plot-logs-")
        for name in ("rzcas.cat", "rzcas_t.dat", "rzcas_tt.dat", "rzcas.lc"):
            shutil.copy(os.path.join(EXAMPLES, name), self.dir)
        with open(os.path.join(EXAMPLES, "rzcas.cat"), "rb") as f:
            data = f.read().split(b"\n", 1)[1]
        for file, name in (("test.cat", b"TEST Her"), ("zz.cat", b"ZZ Cyg")):
            with open(os.path.join(self.dir, file), "wb") as f:
                f.write(name + b"\n" + data)
        self.n = len(minima("rzcas_t.dat"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def session(self, program, answers):
        run = subprocess.run([program], input="".join(a + "\n" for a in answers).encode(), cwd=self.dir,
                             capture_output=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(self.dir, "oc.out"), "rb") as f:
            return f.read()

    def oc(self, log, name):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(log)
        run = subprocess.run([PLOT, "oc", "--no-pictures", "-o", name + ".d/", name], cwd=self.dir,
                             capture_output=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout.decode().split(), run.stderr.decode()

    def table(self, path):
        with open(os.path.join(self.dir, path)) as f:
            return list(csv.DictReader(f))

    def visits(self, path):
        """{visit: (source, rows, complete)} of an O-C table."""
        out = {}
        for r in self.table(path):
            source, rows, complete = out.get(r["visit"], (r["source"], 0, r.get("complete")))
            out[r["visit"]] = (source, rows + 1, complete)
        return out

    def test_line_ends_lf_crlf_and_crcrlf_read_alike(self):
        log = self.session(ECLIPTA, ["1", "test.cat", "5", "rzcas_t.dat", "0", "n",
                                     "1", "zz.cat", "5", "rzcas_t.dat", "0", "n", "0"])
        self.assertEqual(log.count(b"\r\n"), log.count(b"\n"))
        lf = log.replace(b"\r\n", b"\n")
        for ends, text in (("lf", lf), ("crlf", log), ("crcrlf", log.replace(b"\r\n", b"\r\r\n"))):
            files, err = self.oc(text, ends)
            self.assertEqual([f for f in files if f.endswith(".oc.csv")],
                             [ends + ".d/test-her.oc.csv", ends + ".d/zz-cyg.oc.csv"], err)
            rows = self.visits(ends + ".d/zz-cyg.oc.csv")
            self.assertEqual({v: r[:2] for v, r in rows.items()}, {"2": ("file", self.n)})

    def test_a_damaged_count_damages_its_visit_only(self):
        # the same file twice, the first correction accepted
        log = self.session(ECLIPTA, ["1", "rzcas.cat", "5", "rzcas_t.dat", "0", "t",
                                     "5", "rzcas_t.dat", "0", "n", "0"])
        lines = log.split(b"\r\n")
        count = lines.index(b"ilosc minimow=%12d" % self.n)
        lines[count] = b"ilosc minimow=       1#3"
        files, err = self.oc(b"\r\n".join(lines), "damaged")
        self.assertIn("damaged:%d: damaged count of minima" % (count + 1), err)
        self.assertIn("repeats the minima of visit 1", err)
        self.assertEqual(self.visits("damaged.d/rz-cas.oc.csv"), {"1": ("file", self.n, "no")})
        fit = self.table("damaged.d/rz-cas.oc-fit.csv")
        self.assertEqual([(r["visit"], r["accepted"], r["complete"]) for r in fit], [("1", "yes", "no")])

    def test_a_damaged_oc_line_counts_among_its_visits_minima(self):
        # a minimum typed first, then a file visit with one line damaged: the count still
        # takes the file's lines only
        log = self.session(ECLIPTA, ["1", "rzcas.cat", "5", "0", KEYBOARD_MOBS, "1",
                                     "5", "rzcas_t.dat", "0", "n", "0"])
        lines = log.split(b"\r\n")
        oc = [i for i, l in enumerate(lines) if l.startswith(b" o-c= ")]
        lines[oc[3]] = lines[oc[3]][:7] + b"*" * 12 + lines[oc[3]][19:]
        _, err = self.oc(b"\r\n".join(lines), "oc-line")
        self.assertIn("oc-line:%d: damaged O-C line" % (oc[3] + 1), err)
        self.assertEqual(self.visits("oc-line.d/rz-cas.oc.csv"),
                         {"1": ("keyboard", 1, "yes"), "2": ("file", self.n - 1, "no")})

    def test_a_log_cut_off_inside_a_visit_is_an_incomplete_file_visit(self):
        log = self.session(ECLIPTA, ["1", "rzcas.cat", "5", "rzcas_t.dat", "0", "n", "0"])
        lines = log.split(b"\r\n")
        oc = [i for i, l in enumerate(lines) if l.startswith(b" o-c= ")]
        cut = b"\r\n".join(lines[:oc[5]]) + b"\r\n" + lines[oc[5]][:40]
        _, err = self.oc(cut, "cut")
        self.assertIn("cut:%d: the log ends inside this line" % (oc[5] + 1), err)
        self.assertEqual(self.visits("cut.d/rz-cas.oc.csv"), {"1": ("file", 5, "no")})
        # cut at a line end, the log cannot tell; it says so
        _, err = self.oc(b"\r\n".join(lines[:oc[5]]) + b"\r\n", "cut-at-end")
        self.assertIn("cannot be told", err)

    def test_compact_edition_runs(self):
        n = len(minima("rzcas_tt.dat"))
        # one file read twice: two runs, the second a repeat
        log = self.session(LITE, ["1", "rzcas.cat", "5", "rzcas_tt.dat", "1", "5", "rzcas_tt.dat", "1", "0"])
        _, err = self.oc(log, "twice")
        self.assertIn("comes again", err)
        self.assertIn("repeats the minima of visit 1", err)
        self.assertEqual(self.visits("twice.d/rz-cas.oc.csv"), {"1": ("file", n, "yes")})
        fit = self.table("twice.d/rz-cas.oc-fit.csv")
        self.assertEqual([r["n"] for r in fit], [str(n)])
        # a minimum typed right after a run: the log holds nothing to tell it by, and so says
        log = self.session(LITE, ["1", "rzcas.cat", "5", "rzcas_tt.dat", "1", "5", "0", KEYBOARD_MOBS + " 1", "0"])
        _, err = self.oc(log, "typed")
        self.assertIn("eclipta-lite writes no count of minima", err)
        self.assertIn("typed just before or after it cannot be told from it", err)

    def test_a_curve_with_a_header_and_a_note_inside(self):
        def kvw(curve):
            run = subprocess.run([PLOT, "kvw", "--no-pictures", "-o", "k/", curve, "2461400.378", "0.08"],
                                 cwd=self.dir, capture_output=True, timeout=60)
            self.assertEqual(run.returncode, 0, run.stderr)
            return run.stdout.decode().splitlines()[:3], run.stderr.decode()

        with open(os.path.join(self.dir, "rzcas.lc")) as f:
            lines = f.read().splitlines()
        with open(os.path.join(self.dir, "header.lc"), "w") as f:
            f.write("\r\n".join(["HJD        V", "---"] + lines[:40] + ["# clouds", ""] + lines[40:]) + "\r\n")
        plain, quiet = kvw("rzcas.lc")
        self.assertEqual(quiet, "")
        with_header, err = kvw("header.lc")
        self.assertEqual(with_header, plain)  # the same points, so the same minimum
        self.assertEqual(err, "eclipta-plot: header.lc: 3 lines that are not a time and a brightness "
                              "passed over, the first at line 1\n")
        # a mark of no measurement is left out of the symmetric fit, which it spoiled
        marked = list(lines)
        marked[45] = marked[45].split()[0] + " 99.999"
        with open(os.path.join(self.dir, "marked.lc"), "w") as f:
            f.write("\n".join(marked) + "\n")
        with_mark, err = kvw("marked.lc")
        self.assertIn("1 point more than 10 mag from the curve's median left out of the symmetric fit", err)
        self.assertLess(abs(float(with_mark[2].split()[1]) - float(plain[2].split()[1])), 2e-4)
        # a curve that cannot be read says why
        run = subprocess.run([PLOT, "kvw", ".", "1", "1"], cwd=self.dir, capture_output=True, timeout=60)
        self.assertEqual((run.returncode, run.stderr), (1, b"eclipta-plot: cannot read .: Is a directory\n"))


if __name__ == "__main__":
    unittest.main()
