"""Release programs start cheaply: no shared C++ runtime to load, and start-up with
choice 0 stays under 400 000 instructions for the whole process."""
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

BIN = pathlib.Path(os.environ.get("ECLIPTA_BIN_DIR", "build/release"))
PROGRAMS = [BIN / "shell" / "eclipta", BIN / "lite" / "eclipta-lite"]
LIMIT = 400_000


def needed_libraries(program):
    out = subprocess.run(["readelf", "-d", str(program)], capture_output=True, text=True,
                         check=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


class Startup(unittest.TestCase):
    @unittest.skipUnless(shutil.which("readelf"), "readelf not installed")
    def test_no_shared_cxx_runtime(self):
        for program in PROGRAMS:
            with self.subTest(program=program.name):
                libs = needed_libraries(program)
                self.assertIn("libc.so.6", libs)
                self.assertEqual([l for l in libs if "stdc++" in l or "gcc_s" in l], [])

    @unittest.skipUnless(shutil.which("valgrind"), "valgrind not installed")
    def test_start_and_choice_0_under_limit(self):
        for program in PROGRAMS:
            with self.subTest(program=program.name), tempfile.TemporaryDirectory() as d:
                # a bare environment: the dynamic linker's start-up grows with it
                run = subprocess.run(
                    ["valgrind", "--tool=callgrind", f"--callgrind-out-file={d}/cg.out",
                     str(program)],
                    input=b"0\n", capture_output=True, cwd=d, timeout=60,
                    env={"PATH": os.environ.get("PATH", "/usr/bin:/bin")})
                self.assertEqual(run.returncode, 0, run.stderr.decode(errors="replace"))
                found = re.search(rb"Collected : (\d+)", run.stderr)
                self.assertIsNotNone(found, run.stderr.decode(errors="replace"))
                self.assertLess(int(found.group(1)), LIMIT)


if __name__ == "__main__":
    unittest.main()
