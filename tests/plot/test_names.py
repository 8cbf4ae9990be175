"""eclipta-plot and every name a user gives it: file names of inputs, -n, -o, --gnuplot and
the star names of a log reach gnuplot and the file system only as data; inputs are never
written over; a failure to write says why; Polish letters are drawn and spelt in file names."""

import os
import shutil
import subprocess
import tempfile
import unittest

BIN_DIR = os.environ.get("ECLIPTA_BIN_DIR", os.path.join(os.path.dirname(__file__), "../../build/release"))
ECLIPTA = os.path.join(BIN_DIR, "shell", "eclipta")
PLOT = os.path.join(BIN_DIR, "plot", "eclipta-plot")
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../examples")
GNUPLOT = shutil.which("gnuplot")
LC_T0, LC_W = "2461400.378", "0.08"

# every C0 character a command-line argument can hold (not NUL, which ends it; not '/')
ARGUMENT_CONTROLS = [chr(c) for c in range(1, 0x20)]


def attack(c):
    """A text that, taken into a script, would start a line running a shell command."""
    return "x" + c + "!touch PWNED" + c + " #"


@unittest.skipUnless(GNUPLOT, "gnuplot is not installed")
class Names(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="plot-names-")
        for name in ("rzcas.cat", "rzcas_tt.dat", "rzcas.lc"):
            shutil.copy(os.path.join(EXAMPLES, name), self.dir)
        answers = b"1\nrzcas.cat\n5\nrzcas_tt.dat\n1\nn\n0\n"
        run = subprocess.run([ECLIPTA], input=answers, cwd=self.dir, capture_output=True, timeout=60)
        assert run.returncode == 0, run.stderr
        with open(os.path.join(self.dir, "oc.out"), "rb") as f:
            self.log = f.read()
        assert self.log.startswith(b"RZ Cas        \r\n")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def plot(self, *args, expect=0, env=None):
        run = subprocess.run([PLOT, *args], cwd=self.dir, capture_output=True, timeout=60, env=env)
        self.assertEqual(run.returncode, expect, (args, run.stderr))
        return run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace")

    def log_named(self, path, *names):
        """The log once per name, each copy's star renamed (a name record holds 14 bytes)."""
        with open(os.path.join(self.dir, path), "wb") as f:
            for name in names:
                self.assertLessEqual(len(name), 14)
                f.write(name.ljust(14) + self.log[14:])

    def no_pwned(self):
        made = [os.path.join(d, n) for d, _, files in os.walk(self.dir) for n in files if "PWNED" in n
                and not n.endswith((".csv", ".gp", ".png", ".svg", ".lc"))]
        self.assertEqual(made, [])

    def test_no_name_runs_a_command(self):
        # the light curve's file name and -n become the picture's title and comment
        for c in ARGUMENT_CONTROLS + ["!", "|", "<"]:
            curve = attack(c).replace("/", "") + ".lc"
            shutil.copy(os.path.join(self.dir, "rzcas.lc"), os.path.join(self.dir, curve))
            self.plot("kvw", "-f", "svg", "-o", "k/", curve, LC_T0, LC_W)
            self.plot("kvw", "-f", "svg", "-o", "k/", "-n", attack(c), "rzcas.lc", LC_T0, LC_W)
            self.plot("kvw", "-n", 'x")\nsystem("touch PWNED', "-o", "k/", "rzcas.lc", LC_T0, LC_W)
        # star names from the log, NUL among them (a log line ends at a CR or LF)
        names = [bytes([c]) + b"!touch PWNED" for c in range(0x20) if c not in (0x0A, 0x0D)]
        names += [b"!touch PWNED", b"|touch PWNED", b"<touch PWNED"]
        self.log_named("hostile.out", *names)
        out, err = self.plot("oc", "-f", "svg", "-o", "h/", "hostile.out")
        self.assertEqual(len([f for f in out.split() if f.endswith(".svg")]), len(names), err)
        self.no_pwned()

    def test_a_prefix_is_never_a_pipe_nor_holds_a_control_character(self):
        for prefix in ["|touch PWNED;cat>PIC;", "<touch PWNED;", "out/|touch PWNED;"] + \
                      ["p" + c + "!touch PWNED #" for c in ARGUMENT_CONTROLS]:
            _, err = self.plot("oc", "-o", prefix, "oc.out", expect=2)
            self.assertIn("prefix", err)
        self.assertEqual(sorted(os.listdir(self.dir)), ["oc.out", "rzcas.cat", "rzcas.lc", "rzcas_tt.dat"])

    def test_a_relative_gnuplot_is_the_one_in_the_current_directory(self):
        # a decoy of each name in the output directory: it must never be the one run
        os.makedirs(os.path.join(self.dir, "out", "bin"))
        os.makedirs(os.path.join(self.dir, "bin"))
        for path, body in (("mygp", 'exec "%s" "$@"' % GNUPLOT), ("bin/gnuplot", 'exec "%s" "$@"' % GNUPLOT),
                           ("out/mygp", "touch ../WRONG"), ("out/bin/gnuplot", "touch ../WRONG")):
            with open(os.path.join(self.dir, path), "w") as f:
                f.write("#!/bin/sh\n" + body + "\n")
            os.chmod(os.path.join(self.dir, path), 0o755)
        out, _ = self.plot("oc", "--gnuplot=./mygp", "-o", "out/", "oc.out")
        self.assertIn("out/rz-cas.oc.png", out.split())
        os.remove(os.path.join(self.dir, "out/rz-cas.oc.png"))
        env = dict(os.environ, PATH="bin:/usr/bin:/bin")
        out, _ = self.plot("oc", "-o", "out/", "oc.out", env=env)
        self.assertIn("out/rz-cas.oc.png", out.split())
        self.assertFalse(os.path.exists(os.path.join(self.dir, "WRONG")))

    def test_an_input_is_never_written_over(self):
        before = sorted(os.listdir(self.dir))
        shutil.copy(os.path.join(self.dir, "rzcas.lc"), os.path.join(self.dir, "foo.kvw.csv"))
        shutil.copy(os.path.join(self.dir, "oc.out"), os.path.join(self.dir, "rz-cas.oc.csv"))
        for args in (["kvw", "--name=foo", "foo.kvw.csv", LC_T0, LC_W],
                     ["kvw", "-o", "./", "--name=foo", "foo.kvw.csv", LC_T0, LC_W],
                     ["oc", "rz-cas.oc.csv"], ["oc", "-o", "sub/../", "rz-cas.oc.csv"]):
            _, err = self.plot(*args, expect=4)
            self.assertIn("it is the input", err)
        self.assertEqual(sorted(os.listdir(self.dir)), sorted(before + ["foo.kvw.csv", "rz-cas.oc.csv"]))
        with open(os.path.join(self.dir, "foo.kvw.csv"), "rb") as a, \
                open(os.path.join(self.dir, "rzcas.lc"), "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_a_failure_to_write_says_why(self):
        with open(os.path.join(self.dir, "plain"), "w") as f:
            f.write("x")
        cases = [(["-n", "x" * 300], "File name too long"), (["-o", "plain/"], "Not a directory")]
        if os.geteuid() != 0:  # root writes anywhere
            os.makedirs(os.path.join(self.dir, "locked"))
            os.chmod(os.path.join(self.dir, "locked"), 0o555)
            cases.append((["-o", "locked/"], "Permission denied"))
        for args, reason in cases:
            out, err = self.plot("kvw", *args, "rzcas.lc", LC_T0, LC_W, expect=4)
            self.assertRegex(err, "^eclipta-plot: cannot (write|make the directory) .*: " + reason)
            self.assertNotIn(".csv", out)

    def test_polish_letters(self):
        # "Złota ć" in ISO 8859-2, as the log holds it: drawn in UTF-8, spelt in base letters
        self.log_named("pl.out", "Z\u0142ota \u0107".encode("iso8859-2"))
        out, err = self.plot("oc", "-f", "svg", "-o", "pl/", "pl.out")
        self.assertIn("pl/zlota-c.oc.svg", out.split())
        self.assertEqual(err, "")  # gnuplot warns of nothing
        with open(os.path.join(self.dir, "pl/zlota-c.oc.svg"), "rb") as f:
            self.assertIn("Z\u0142ota \u0107: O-C against Min = ", f.read().decode("utf-8"))
        # the same name typed in UTF-8
        out, _ = self.plot("kvw", "--no-pictures", "-n", "Z\u0142ota \u0107", "-o", "pl/", "rzcas.lc", LC_T0, LC_W)
        self.assertIn("pl/zlota-c.kvw.csv", out.split())


if __name__ == "__main__":
    unittest.main()
