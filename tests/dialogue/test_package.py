"""The Debian package made by cpack from what `cmake --install` puts out of this build (the
build is reused, nothing is built again): unpacked with dpkg-deb, it holds both programs,
the manual pages of what is built and the examples, and its eclipta runs a whole dialogue."""

import glob
import gzip
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import BANNER, BIN_DIR, D, DialogueCase, I, S, answers, console, log, menu, run

ROOT = pathlib.Path(__file__).resolve().parents[2]
CPACK = os.environ.get("ECLIPTA_CPACK") or shutil.which("cpack")
CMAKE = os.environ.get("ECLIPTA_CMAKE") or shutil.which("cmake")
DPKG_DEB = shutil.which("dpkg-deb")


@unittest.skipUnless(CMAKE and CPACK and DPKG_DEB, "cmake, cpack or dpkg-deb not found")
class DebianPackage(DialogueCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        out = os.path.join(cls.work.name, "out")
        stage = os.path.join(cls.work.name, "stage")
        subprocess.run([CMAKE, "--install", BIN_DIR, "--prefix", stage, "--strip"], check=True, capture_output=True, timeout=120)
        # the package of the installed tree, placed under the package's own prefix
        config = os.path.join(BIN_DIR, "CPackConfig.cmake")
        prefix = re.search(r'set\(CPACK_PACKAGING_INSTALL_PREFIX "/?([^"]*)"\)', pathlib.Path(config).read_text())
        subprocess.run([CPACK, "-G", "DEB", "--config", config, "-B", out, "-D", "CPACK_INSTALL_CMAKE_PROJECTS=",
                        "-D", f"CPACK_INSTALLED_DIRECTORIES={stage};{prefix.group(1)}"],
                       check=True, capture_output=True, timeout=300)
        (deb,) = glob.glob(os.path.join(out, "*.deb"))
        cls.root = pathlib.Path(cls.work.name, "root")
        subprocess.run([DPKG_DEB, "-x", deb, str(cls.root)], check=True, timeout=60)
        cls.usr = cls.root / "usr"

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_programs_and_manual_pages(self):
        programs = {p.name for p in (self.usr / "bin").iterdir()}
        self.assertLessEqual({"eclipta", "eclipta-lite"}, programs)
        # A command's page comes with its command; the file formats' page always.
        want = {f"man{p.suffix[1:]}/{p.name}.gz" for p in (ROOT / "man").glob("*.[1-9]")
                if p.suffix != ".1" or p.stem in programs}
        got = {f"{p.parent.name}/{p.name}" for p in (self.usr / "share/man").glob("man*/*")}
        self.assertEqual(got, want)
        if (ROOT / "man/eclipta.1").exists():
            self.assertIn("man1/eclipta.1.gz", got)
            page = gzip.decompress((self.usr / "share/man/man1/eclipta.1.gz").read_bytes())
            self.assertEqual(page, (ROOT / "man/eclipta.1").read_bytes())

    def test_examples(self):
        examples = ROOT / "examples"
        if not examples.is_dir():
            self.skipTest("no examples in this checkout")
        installed = self.usr / "share/doc/eclipta/examples"
        for f in examples.rglob("*"):
            if f.is_file() and f.suffix != ".py" and "__pycache__" not in f.parts and f.name != "CMakeLists.txt":
                self.assertEqual((installed / f.relative_to(examples)).read_bytes(), f.read_bytes(), f)

    def test_unpacked_eclipta_converts_a_julian_date(self):
        # JD 2451545.0 is noon of 1 January 2000; 0.7 days later it is 2.2 January.
        head = ["JD odpowiada  dacie: rok, miesac, dzien.ulamek"]
        r = run(str(self.usr / "bin/eclipta"), answers("3", "2451545.7", "0"))
        self.assertEqual(r.status, 0)
        self.assertBytes(r.stdout, console(*BANNER, *menu(), ["podaj JD: "], head,
                                           [D(2451545.7), I(2000), " ", "JAN", S(2.2)], *menu()))
        self.assertBytes(r.oc, log(head, [D(2451545.7), I(2000), "JAN", S(2.2)]))


if __name__ == "__main__":
    unittest.main()
