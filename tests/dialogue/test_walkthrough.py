"""Replays the observing session of examples/README.md and holds the page to the programs.

The page shows each run of a program in fenced blocks whose info string names the
program and the run, for example ```` ```eclipta 1 ````. Inside them every answer
typed is written between « and » where the program waits for it; everything else
is the console as the programs write it, with LF for each line end and "ć" for the
byte 0xE6. A line "(menu as above)" stands for the last menu shown in full before
it, up to its prompt line. A block ```` ```oc.out N ```` shows the results log after
run N, and a block ```` ```ls N ```` the answer of its first line, `$ ls PATTERN`,
in the working directory after run N.

The runs are replayed in order in one fresh directory holding a copy of examples/.
Each console output, each results log and each listing must equal the page byte for
byte."""

import difflib
import fnmatch
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import ECLIPTA, LITE

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.normpath(os.path.join(HERE, "..", "..", "examples"))
PAGE = os.path.join(EXAMPLES, "README.md")
PROGRAMS = {"eclipta": ECLIPTA, "eclipta-lite": LITE}

FENCE = re.compile(r"^```([\w.~-]+) (\d+)\n(.*?)^```$", re.M | re.S)
ANSWER = re.compile(r"«([^»]*)»")
MENU_MARK = "(menu as above)"
MENU_HEADS = ("___M E N U", "########### aktualna gwiazda:")
MENU_PROMPTS = ("========================== co wybierasz (0-koniec) ? ", "co wybierasz ?   :  ")


def page_blocks(text):
    """Blocks of the page in order: (kind, run, body without its last line end)."""
    return [(m.group(1), int(m.group(2)), m.group(3)[:-1]) for m in FENCE.finditer(text)]


def expand_menus(lines):
    """Replaces each menu mark by the menu last shown in full above it."""
    out, head, menu = [], None, None
    for line in lines:
        if line == MENU_MARK:
            if menu is None:
                raise AssertionError("(menu as above) before any menu shown in full")
            out.extend(menu)
            continue
        if line.startswith(MENU_HEADS):
            head = len(out)
        elif head is not None and line.startswith(MENU_PROMPTS):
            menu = out[head:]
            head = None
        out.append(line)
    return out


def console_text(raw):
    """The console bytes as the page shows them."""
    text = raw.replace(b"\r\n", b"\n")
    if b"\r" in text:
        raise AssertionError("a carriage return without its line feed in the console output")
    text = text.replace(b"\xe6", "ć".encode()).decode("utf-8")
    # every record starts with its own line end, and the run ends with one
    if not (text.startswith("\n") and text.endswith("\n")):
        raise AssertionError("console output does not begin and end with a line end")
    return text[1:-1]


def file_text(path):
    """A file as the page shows it: its CR LF line ends as LF, without the last one."""
    with open(path, "rb") as f:
        raw = f.read()
    text = raw.replace(b"\r\n", b"\n").replace(b"\xe6", "ć".encode()).decode("utf-8")
    return text[:-1] if text.endswith("\n") else text


class Walkthrough(unittest.TestCase):
    def assertSameText(self, actual, shown):
        if actual != shown:
            diff = difflib.unified_diff(shown.split("\n"), actual.split("\n"), "page", "program",
                                        lineterm="", n=2)
            self.fail("the page differs from the program:\n" + "\n".join(list(diff)[:60]))

    def setUp(self):
        with open(PAGE, encoding="utf-8") as f:
            self.blocks = page_blocks(f.read())
        self.work = tempfile.mkdtemp(prefix="walkthrough-")
        self.addCleanup(shutil.rmtree, self.work, True)
        for name in os.listdir(EXAMPLES):
            if name != "README.md":
                shutil.copy(os.path.join(EXAMPLES, name), self.work)

    def run_program(self, program, session):
        lines = expand_menus(session.split("\n"))
        answers = [a for line in lines for a in ANSWER.findall(line)]
        expected = ANSWER.sub("", "\n".join(lines))
        stdin = "".join(a + "\n" for a in answers).replace("ć", "\xe6").encode("latin-1")
        done = subprocess.run([PROGRAMS[program]], input=stdin, cwd=self.work,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(done.stderr, b"")
        self.assertEqual(done.returncode, 0)
        return expected, console_text(done.stdout)

    def test_the_page_is_what_the_programs_show(self):
        runs = {}
        for kind, run, body in self.blocks:
            if kind in PROGRAMS:
                runs.setdefault(run, [kind, []])[1].append(body)
        self.assertTrue(runs, "no session blocks in " + PAGE)
        checks = {}
        for kind, run, body in self.blocks:
            if kind not in PROGRAMS:
                checks.setdefault(run, []).append((kind, body))
        for run in sorted(runs):
            program, bodies = runs[run]
            with self.subTest(run=run, program=program):
                expected, actual = self.run_program(program, "\n".join(bodies))
                self.assertSameText(actual, expected)
            for kind, body in checks.get(run, []):
                with self.subTest(run=run, check=kind):
                    if kind == "ls":
                        first, _, listing = body.partition("\n")
                        self.assertTrue(first.startswith("$ ls "), first)
                        pattern = first[len("$ ls "):]
                        names = sorted(n for n in os.listdir(self.work) if fnmatch.fnmatch(n, pattern))
                        self.assertSameText("\n".join(names), listing)
                    else:
                        self.assertSameText(file_text(os.path.join(self.work, kind)), body)


if __name__ == "__main__":
    unittest.main()
