"""Runs `mandoc -T lint` over every manual page of a folder and fails on any report.

The pages are laid out as a manual tree (man1/, man5/, ...) in a temporary directory and
that tree is searched first, so that a page's references to its sibling pages are checked
against the pages themselves; other references go to the system's manual. Exit status 77
(skipped) when mandoc is missing."""

import pathlib
import shutil
import subprocess
import sys
import tempfile

# mandoc's note that the system has no mandoc.db of its own is about the system, not a page.
NOTE = "outdated mandoc.db lacks"


def main(folder):
    mandoc = shutil.which("mandoc")
    if mandoc is None:
        print("mandoc not found: the manual pages are not checked (apt-get install mandoc)")
        return 77
    pages = sorted(p for p in pathlib.Path(folder).glob("*.[1-9]") if p.is_file())
    if not pages:
        print(f"no manual pages in {folder}")
        return 0
    failed = False
    with tempfile.TemporaryDirectory() as tree:
        for page in pages:
            section = pathlib.Path(tree, "man" + page.suffix[1:])
            section.mkdir(exist_ok=True)
            shutil.copy(page, section / page.name)
        for page in pages:
            p = subprocess.run([mandoc, "-T", "lint", "-W", "style",
                                "-M", f"{tree}:/usr/local/share/man:/usr/share/man", str(page)],
                               capture_output=True, text=True, errors="replace")
            reports = [line for line in (p.stdout + p.stderr).splitlines() if NOTE not in line]
            print(f"{page.name}: {'clean' if p.returncode == 0 and not reports else 'REPORTS'}")
            for line in reports:
                print("  " + line)
            if p.returncode != 0 or reports:
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
