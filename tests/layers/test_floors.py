"""The folders stand on floors: a file includes only from its own folder and from the
floors below its own, never from a floor above it."""
import pathlib
import re
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]

# Lowest first. Folders on one floor may use each other (the time-scale choices use the star).
FLOORS = [
    {"recordio", "about"},
    {"star", "timescale"},
    {"ephemeris", "lightcurve"},
    {"shell", "lite"},
    # what two companions share: times and places on ERFA, the gnuplot path, the timing of
    # minima, the O-C analysis and names shown without control characters
    {"sky", "gnuplot", "timing", "ocfit", "printable"},
    {"bjd", "plot", "minima", "plan"},
]
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def includes_of(folder):
    for path in sorted((ROOT / folder).rglob("*")):
        if path.suffix in {".cpp", ".h", ".hpp"}:
            for name in INCLUDE.findall(path.read_text(encoding="latin-1")):
                yield path.relative_to(ROOT), name


class Floors(unittest.TestCase):
    def test_no_include_reaches_a_higher_floor(self):
        crossings = []
        for folder, level in FLOOR_OF.items():
            if not (ROOT / folder).is_dir():
                continue
            for path, name in includes_of(folder):
                top = name.split("/")[0]
                if "/" in name and top in FLOOR_OF and top != folder and FLOOR_OF[top] > level:
                    crossings.append(f"{path}: {name}")
        self.assertEqual(crossings, [])

    def test_shell_is_used_by_nothing(self):
        users = [
            f"{p}: {n}"
            for p in ROOT.rglob("*")
            if p.suffix in {".cpp", ".h"} and "build" not in p.parts and p.parts[len(ROOT.parts)] != "shell"
            for n in INCLUDE.findall(p.read_text(encoding="latin-1"))
            if n.startswith("shell/")
        ]
        self.assertEqual(users, [])


if __name__ == "__main__":
    unittest.main()
