"""The command line of both programs: --help and --version (-h and -V, as the companions
take them) answer and exit 0; any other
argument is refused on one line of standard error with exit status 2. None of them
touches "oc.out"."""

import pathlib
import re
import subprocess
import unittest

from harness import ECLIPTA, LITE, DialogueCase, run

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The version is the CMake project's, carried into the programs by the build.
VERSION = re.search(r"project\(eclipta\s+VERSION\s+(\S+)", (ROOT / "CMakeLists.txt").read_text()).group(1)
PROGRAMS = [("eclipta", ECLIPTA), ("eclipta-lite", LITE)]


class Options(DialogueCase):
    def test_help(self):
        for name, program in PROGRAMS:
            with self.subTest(name):
                r = run(program, b"0\n", args=["--help"])
                self.assertEqual(r.status, 0)
                self.assertEqual(run(program, b"0\n", args=["-h"]).stdout, r.stdout)
                self.assertEqual(r.stderr, b"")
                text = r.stdout.decode("ascii")
                self.assertTrue(text.startswith(f"Usage: {name}\n"), text)
                for short, option in (("-h", "--help"), ("-V", "--version")):
                    self.assertRegex(text, rf"\n +{short}, {option} +\S")
                # no address to send reports to, so no line that promises one
                self.assertNotIn("Report bugs", text)
                self.assertIn(f"{name}(1)", text)
                self.assertTrue(text.endswith("\n") and "\r" not in text)
                self.assertEqual(r.files, {})

    def test_version(self):
        for name, program in PROGRAMS:
            with self.subTest(name):
                r = run(program, b"0\n", args=["--version"])
                self.assertEqual(r.status, 0)
                self.assertEqual(run(program, b"0\n", args=["-V"]).stdout, r.stdout)
                self.assertEqual(r.stderr, b"")
                first, *rest = r.stdout.decode("ascii").splitlines()
                self.assertEqual(first, f"{name} {VERSION}")
                self.assertIn("Copyright (C) 2026 the eclipta developers", rest)
                self.assertTrue(any(line.startswith("License BSD-3-Clause") for line in rest), rest)
                self.assertEqual(r.files, {})

    def test_any_other_argument_is_refused(self):
        rows = [
            (["-H"], "-H"),
            (["-v"], "-v"),
            (["-hV"], "-hV"),
            (["-h", "-V"], "-V"),
            (["help"], "help"),
            (["--helpx"], "--helpx"),
            (["--versio"], "--versio"),
            ([""], ""),
            (["oc.out"], "oc.out"),
            (["--help", "x"], "x"),         # one option, nothing after it
            (["--version", "--help"], "--help"),
            (["3", "--help"], "3"),
        ]
        for name, program in PROGRAMS:
            for args, wrong in rows:
                with self.subTest(name=name, args=args):
                    r = run(program, b"0\n", args=args)
                    self.assertEqual(r.status, 2)
                    self.assertEqual(r.stdout, b"")
                    self.assertEqual(r.stderr.count(b"\n"), 1, r.stderr)
                    self.assertTrue(r.stderr.endswith(b"\n"))
                    line = r.stderr.decode("ascii")
                    self.assertTrue(line.startswith(f"{name}: "), line)
                    self.assertIn(f"'{wrong}'", line)
                    self.assertIn(f"{name} --help", line)
                    self.assertEqual(r.files, {})

    def test_help_to_a_full_device_fails(self):
        for name, program in PROGRAMS:
            with self.subTest(name), open("/dev/full", "wb") as full:
                p = subprocess.run([program, "--help"], stdout=full, stderr=subprocess.PIPE, timeout=30)
                self.assertEqual(p.returncode, 1)
                self.assertEqual(p.stderr, f"{name}: write error\n".encode())


if __name__ == "__main__":
    unittest.main()
