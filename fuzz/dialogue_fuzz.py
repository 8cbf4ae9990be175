#!/usr/bin/env python3
"""Dialogue fuzzer: runs eclipta and eclipta-lite many times, each run in a fresh temporary
directory with random but reproducible keyboard answers and random input files (ephemeris
files, observation files in every layout, brightness files, light curves, "starcomp"),
mostly plausible, sometimes damaged. After every run it asserts:

  - the run ended by itself within the time bound, by exit and not by a signal;
  - the exit status is 0 (choice 0) or 4 (the error report, which then is on stderr);
  - no sanitizer report on stderr (run it against the sanitizer build, build/sanitize);
  - "oc.out" is a sequence of records each ended by CR LF;
  - the console output, if any, ends with the final CR LF;
  - with --reference-bin-dir (another build, e.g. build/release): the same exit status,
    console output, error report and files from both builds.

Case i of seed s is generated from (s, i) alone, so any case is reproduced with
    dialogue_fuzz.py --seed s --case i --keep DIR
which also leaves its answers and files in DIR."""

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SANITIZER_MARKS = (b"runtime error", b"AddressSanitizer", b"LeakSanitizer", b"UndefinedBehaviorSanitizer")


# ---- values ---------------------------------------------------------------------------
def number(rng, x, places=5):
    """A number as observers type it, now and then in another spelling of the same value."""
    r = rng.random()
    if r < 0.75:
        return "%.*f" % (places, x)
    if r < 0.85:
        return "%.*e" % (places + 2, x)
    if r < 0.9:
        return ("%.*e" % (places + 2, x)).replace("e", rng.choice("dD"))
    if r < 0.95:
        return str(int(x))
    return "%r" % x


def odd_value(rng):
    """Values and spellings a reader has to survive."""
    return rng.choice([
        "0", "-0", "1e308", "-1e308", "1e-320", "1.5+3", "2.5-2", "-", "+", ".", "-.5", "1d400",
        "9" * 31, "1" * 30, "0." + "0" * 29 + "1", "1e99999", "2147483648", "-2147483649", "3.99",
        ",", "/", "2*", "3*7", "0*1", "abc", "1..2", "1e", "1,5", "'text'", "\"q\"\"\"", "\t7",
        "nan", "inf", "12x", "1+", "#", "", " " * rng.randint(1, 200) + "5",
    ])


def value(rng, x, places=5, odd=0.04):
    return odd_value(rng) if rng.random() < odd else number(rng, x, places)


def word(rng, n=None):
    n = n if n is not None else rng.randint(1, 16)
    return "".join(rng.choice("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.+")
                   for _ in range(n))


def text_line(rng):
    """A free line of text (a comment, an answer read as text): never a slash inside quotes,
    so that no answer names a file outside the working directory."""
    r = rng.random()
    if r < 0.05:
        return "x" * rng.randint(1000, 200000)
    if r < 0.1:
        return "".join(chr(rng.randint(32, 255)) for _ in range(rng.randint(0, 90))).replace("/", "|")
    return " ".join(word(rng) for _ in range(rng.randint(0, 8)))


# ---- files ----------------------------------------------------------------------------
def join_lines(rng, lines):
    r = rng.random()
    end = "\r\n" if r < 0.75 else "\n" if r < 0.93 else "\r"
    text = end.join(lines)
    if lines and rng.random() < 0.85:
        text += end
    return text.encode("latin-1", "replace")


def damage(rng, data):
    """Now and then a damaged copy: bytes changed, lines lost or doubled, a long line."""
    if rng.random() > 0.15 or not data:
        return data
    b = bytearray(data)
    for _ in range(rng.randint(1, 6)):
        op = rng.randrange(6)
        i = rng.randrange(len(b) + 1)
        if op == 0 and b:
            b[min(i, len(b) - 1)] = rng.randrange(256)
        elif op == 1:
            b[i:i] = rng.choice([b"\r\n", b"\r", b"\n", b"abc", b",", b"/", b"'", b"*", b"  ", b"\x00"])
        elif op == 2:
            del b[i:i + rng.randint(1, 40)]
        elif op == 3:
            b[i:i] = b"7" * rng.randint(100, 20000)
        elif op == 4:
            j = rng.randrange(len(b) + 1)
            b[i:i] = b[min(i, j):max(i, j)][:5000]
        else:
            b = b[:i]
    return bytes(b)


class Star:
    def __init__(self, rng):
        self.words = rng.choice([["KO", "Aql"], ["V505", "Sgr"], ["RZ", "Cas"], [word(rng, 5), word(rng, 3)]])
        self.P = rng.choice([rng.uniform(0.2, 10), rng.uniform(0.2, 3), 1.0, rng.choice([0.0, -1.5, 1e-7, 5e4])])
        self.M0 = rng.uniform(2440000, 2460000)
        self.q = rng.choice([0.0, 0.0, 0.0, rng.uniform(-1e-8, 1e-8), rng.choice([1e-3, -1e-2])])

    def minimum(self, rng, E, secondary=False):
        return self.M0 + self.P * (E + 0.5 * secondary) + self.q * E * E + rng.gauss(0, 0.003)


def ephemeris_file(rng, star):
    name = " ".join(star.words)
    r = rng.random()
    if r < 0.05:
        name = star.words[0]                      # one word only
    elif r < 0.1:
        name = name + " " + word(rng, rng.randint(10, 60))
    vals = [rng.randint(0, 23), rng.randint(0, 59), rng.uniform(0, 60), rng.randint(-89, 89),
            rng.randint(-59, 59), rng.uniform(-60, 60), rng.uniform(-999, 999), rng.uniform(-9, 9),
            rng.uniform(0, 9), star.P, star.M0]
    toks = [value(rng, v, 4, 0.01) if i < 9 else value(rng, v, 7, 0.01) for i, v in enumerate(vals)]
    if rng.random() < 0.04:
        toks = toks[:rng.randint(0, 10)]          # too few numbers
    if rng.random() < 0.1:
        toks += [number(rng, rng.uniform(0, 9)) for _ in range(rng.randint(1, 4))]
    sep = rng.choice([" ", " ", ",", "  ", "\t"])
    if rng.random() < 0.15:                       # the numbers over several lines
        cut = sorted(rng.sample(range(len(toks) + 1), min(3, len(toks) + 1)))
        data = [sep.join(toks[a:b]) for a, b in zip([0] + cut, cut + [len(toks)])]
    else:
        data = [sep.join(toks)]
    return damage(rng, join_lines(rng, [name] + data))


def observation_file(rng, star, layout):
    lines = []
    if layout == 2:
        lines.append("min" + word(rng))
    elif layout == 3:
        lines += ["o-c " + word(rng), "     E        Mobs"]
    n = rng.choice([0, 1, 2, rng.randint(3, 40), rng.randint(40, 400)])
    E0 = rng.randint(-2000, 5000)
    for k in range(n):
        E = E0 + k * rng.randint(1, 30)
        sec = rng.random() < 0.3
        t = star.minimum(rng, E, sec)
        if layout == 0:
            lines.append(value(rng, t) + rng.choice(["", "", " " + word(rng)]))
        elif layout == 1:
            lines.append(value(rng, t) + rng.choice([" ", ",", "\r\n"]) + rng.choice(["1", "2", "0", "2", "7", "1.0"]))
        elif layout == 2:
            typ = rng.choice(["pri", "sec", "PRI", "   ", "pr"])
            lines.append("%5s%12.5f%7s%3s %s" % (word(rng, 5), t, "", typ, word(rng)))
        else:
            ep = E + (0.5 if sec else 0)
            lines.append("%7s%12.5f%30s%8.3f %s" % ("", t, word(rng, 30), ep, word(rng)))
    return damage(rng, join_lines(rng, lines))


def brightness_file(rng, star):
    n = rng.choice([0, 1, 2, rng.randint(3, 60), rng.randint(60, 600), rng.randint(2490, 2510), 5100])
    t0 = star.M0 + rng.uniform(-5000, 5000) * (abs(star.P) or 1)
    lines = ["%s %s" % (value(rng, t0 + rng.uniform(0, 30)), value(rng, rng.uniform(8, 14), 3)) for _ in range(n)]
    return damage(rng, join_lines(rng, lines))


def light_curve(rng):
    centre = rng.uniform(2440000, 2460000)
    n = rng.choice([0, 1, 2, 3, rng.randint(5, 60), rng.randint(60, 400), rng.randint(500, 1500)])
    span = rng.uniform(0.02, 0.6)
    width = span * rng.uniform(0.1, 0.6)
    depth = rng.uniform(0, 2)
    ts = sorted(centre - span / 2 + span * rng.random() for _ in range(n))
    if rng.random() < 0.15:
        ts = ts[:len(ts) // 2] + ts[len(ts) // 2 - 3:]   # repeated times
    if rng.random() < 0.1:
        rng.shuffle(ts)
    lines = []
    for t in ts:
        m = 10 + depth * max(0.0, 1 - abs(t - centre) / width) ** 1.5 + rng.gauss(0, 0.01)
        lines.append("%s %s" % (value(rng, t), value(rng, m, 3)))
    T0 = centre + rng.gauss(0, width / 3)
    W = rng.choice([span / 2, span / 4, width, span * 2, 0.0, -0.1, 1e-6])
    return damage(rng, join_lines(rng, lines)), T0, W


def starcomp(rng, star):
    entries = []
    for _ in range(rng.randint(0, 6)):
        words = star.words if rng.random() < 0.4 else [word(rng, 4), word(rng, 3)]
        if rng.random() < 0.1:
            words = [w.upper() for w in words]
        mags = ["%.2f" % rng.uniform(5, 15) for _ in range(15)]
        r = rng.random()
        if r < 0.15:
            mags = mags[:rng.randint(0, 14)] + ["/"]
        elif r < 0.25:
            mags = mags[:rng.randint(0, 14)]
        elif r < 0.3:
            mags[rng.randrange(15)] = "x"
        per = rng.choice([15, 5, 8, 1])
        body = [" ".join(mags[i:i + per]) for i in range(0, len(mags), per)] or [""]
        entries += [" ".join(words) + rng.choice(["", " " + word(rng)])] + body
    return damage(rng, join_lines(rng, entries))


# ---- answers --------------------------------------------------------------------------
class Session:
    """The files of one run and the answers typed in it."""

    def __init__(self, rng, lite):
        self.rng, self.lite = rng, lite
        self.star = Star(rng)
        self.files = {}
        self.answers = []
        self.P, self.named = 0.0, False           # what the program's current star has

    def add(self, prefix, data, ext="dat"):
        name = "%s%d.%s" % (prefix, len(self.files), ext)
        self.files[name] = data
        return name

    def say(self, *lines):
        self.answers.extend(lines)

    def num(self, x, places=5):
        self.say(value(self.rng, x, places, odd=0.01))

    def file_name(self, name):
        r = self.rng.random()
        if r < 0.08:
            name = "missing%d.dat" % self.rng.randrange(100)
        elif r < 0.1:
            name = "'" + name + "'"
        elif r < 0.12:
            name = text_line(self.rng)[:30] or ","
        self.say(name)

    def ephemeris(self):
        rng = self.rng
        self.P, self.named = self.star.P, True
        if rng.random() < 0.25:
            self.say("0")
            self.say(rng.choice(["'%s'" % " ".join(self.star.words), self.star.words[0], word(rng, 20), ","]))
            self.num(self.star.M0)
            self.num(self.star.P, 7)
            self.num(self.star.q, 12)
        else:
            self.file_name(self.add("star", ephemeris_file(rng, self.star), "cat"))

    def date(self):
        rng = self.rng
        self.num(rng.randint(1600, 2100), 0)
        self.num(rng.choice([rng.randint(1, 12), 0, 13, -1]), 0)
        self.num(rng.uniform(0, 32), 3)

    def oc(self):
        rng = self.rng
        if rng.random() < 0.3:
            self.say("0")
            t = self.star.minimum(rng, rng.randint(-100, 3000), rng.random() < 0.3)
            if self.lite:
                self.say(value(rng, t) + " " + rng.choice(["1", "2", "0", "", "/", "3"]))
            else:
                self.say(rng.choice([value(rng, t), "0"]))
                self.say(rng.choice(["1", "2", "0", "", ",", "2.0", "x"]))
            return
        layouts = [0, 1] if self.lite else [0, 1, 2, 3]
        layout = rng.choice(layouts)
        self.file_name(self.add("obs", observation_file(rng, self.star, layout)))
        self.say(rng.choice([str(layout)] * 8 + ["4", "-1", "2.5", "1.9"]))
        if not self.lite:
            self.say(rng.choice(["t", "n", "T", "tak", ""]))

    def estimates(self):
        rng = self.rng
        self.files["starcomp"] = starcomp(rng, self.star)
        self.say("%d %d %s %s %s %s" % (rng.randint(1990, 2030), rng.randint(1, 12), number(rng, rng.uniform(1, 28), 2),
                                         number(rng, rng.uniform(0, 24), 1), number(rng, rng.uniform(0, 60), 1),
                                         number(rng, rng.uniform(0, 60), 1)))
        for _ in range(rng.randint(0, 6)):
            l1, l2 = rng.choice("abcdefghijklmnoAXz1"), rng.choice("abcdefghijklmnoBYq")
            self.say("%s %d %s %d %s %s" % (l1, rng.randint(-3, 12), rng.choice("vV"), rng.randint(-3, 12), l2,
                                             rng.choice(["ok", "'dobra noc, bez chmur'", "", text_line(rng)[:80]])))
            self.say(rng.choice(["%d %d %d" % (rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59)),
                                 "exit", "20 30", "x"]))
        if rng.random() < 0.8:
            self.say("exit")

    def kwee(self):
        rng = self.rng
        data, T0, W = light_curve(rng)
        name = self.add("lc", data)
        self.say(name if rng.random() < 0.9 else rng.choice(["nolc.dat", word(rng, 14), ""]))
        self.say("%s %s" % (value(rng, T0), value(rng, W, 4)))

    def visit(self):
        rng = self.rng
        top = 7 if self.lite else 12
        c = rng.choice(list(range(1, top + 1)) * 3 + [0, 13, -1, 99, 10, 1.9])
        if rng.random() < 0.02:
            self.say(odd_value(rng))
            return
        self.say(str(c))
        if (c in (5, 6, 7, 9) and self.P == 0) or (c == 12 and not self.named):
            return                                    # the choice refuses: no answers
        if c == 1:
            self.ephemeris()
        elif c == 2:
            self.date()
            self.num(rng.uniform(0, 24), 1)
            self.num(rng.uniform(0, 60), rng.choice([0, 1]))
            self.num(rng.uniform(0, 60), 2)
        elif c == 3:
            self.num(rng.choice([rng.uniform(2300000, 2470000), rng.uniform(0, 99999), -5.0]), 4)
        elif c == 4:
            self.num(rng.choice([rng.randint(-5000, 5000), rng.randint(-5000, 5000) + 0.5, 1e9]), 1)
        elif c == 5:
            self.oc()
        elif c == 6:
            self.num(self.star.M0 + rng.uniform(-1e4, 1e4) * (abs(self.star.P) or 1))
        elif c == 7:
            self.date()
        elif c == 8:
            self.num(rng.choice([0.0, rng.uniform(2440000, 2460000)]))
        elif c == 9:
            self.file_name(self.add("br", brightness_file(rng, self.star)))
        elif c == 10:
            self.kwee()
        elif c == 11:
            self.say(text_line(rng))
        elif c == 12:
            self.estimates()

    def build(self):
        rng = self.rng
        if rng.random() < 0.7:
            self.say("1")                             # most sessions load a star first
            self.ephemeris()
        for _ in range(rng.randint(1, 9)):
            self.visit()
        r = rng.random()
        if r < 0.85:
            self.say("0")                             # otherwise the input ends at a prompt
        elif r < 0.9:
            self.say(odd_value(rng))
        stdin = "\n".join(self.answers) + ("\n" if self.answers and rng.random() < 0.95 else "")
        return stdin.encode("latin-1", "replace")


def make_case(seed, index):
    rng = random.Random("%s:%d" % (seed, index))
    lite = rng.random() < 0.25
    s = Session(rng, lite)
    stdin = s.build()
    return ("eclipta-lite" if lite else "eclipta"), stdin, s.files


# ---- running and checking -------------------------------------------------------------
def is_records(data):
    """A sequence of records each ended by CR LF, with no CR or LF inside a record."""
    if not data:
        return True
    return data.endswith(b"\r\n") and data.count(b"\r") == data.count(b"\n") == data.count(b"\r\n")


def execute(binary, stdin, files, timeout):
    """Runs binary in a fresh directory holding files; returns the completed process (None
    after a timeout) and the files left in the directory."""
    work = tempfile.mkdtemp(prefix="eclipta-dfz-")
    try:
        for name, data in files.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        try:
            p = subprocess.run([binary], input=stdin, cwd=work, capture_output=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired:
            p = None
        left = {}
        for name in os.listdir(work):
            path = os.path.join(work, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    left[name] = f.read()
        return p, left
    finally:
        shutil.rmtree(work, ignore_errors=True)


def run_case(binaries, seed, index, timeout, keep=None, reference=None):
    program, stdin, files = make_case(seed, index)
    problems = []
    p, left = execute(binaries[program], stdin, files, timeout)
    if p is None:
        problems.append("no end within %g s (a hang)" % timeout)
    else:
        if p.returncode < 0:
            problems.append("ended by signal %d" % -p.returncode)
        elif p.returncode not in (0, 4):
            problems.append("exit status %d" % p.returncode)
        for mark in SANITIZER_MARKS:
            if mark in p.stderr:
                problems.append("sanitizer report (%s)" % mark.decode())
        if p.returncode == 0 and p.stderr:
            problems.append("exit status 0 with output on stderr")
        if p.returncode == 4 and b"Error" not in p.stderr:
            problems.append("exit status 4 without the error report")
        if p.stdout and not p.stdout.endswith(b"\r\n"):
            problems.append("the console output does not end with CR LF")
        if "oc.out" in left and not is_records(left["oc.out"]):
            problems.append("oc.out is not a sequence of CR LF records")
        if reference and not problems:
            q, ref_left = execute(reference[program], stdin, files, timeout)
            if q is None or (q.returncode, q.stdout, q.stderr) != (p.returncode, p.stdout, p.stderr):
                problems.append("the reference build answers otherwise (status, console or report)")
            elif ref_left != left:
                problems.append("the reference build leaves other files: %s" %
                                sorted(n for n in set(left) | set(ref_left) if left.get(n) != ref_left.get(n)))
        if problems:
            problems.append("stderr: %r" % p.stderr[-1500:])
    if keep:
        dest = os.path.join(keep, "case-%s-%d" % (seed, index))
        shutil.rmtree(dest, ignore_errors=True)
        os.makedirs(dest)
        for name, data in files.items():
            with open(os.path.join(dest, name), "wb") as f:
                f.write(data)
        with open(os.path.join(dest, "answers.txt"), "wb") as f:
            f.write(stdin)
        with open(os.path.join(dest, "run.sh"), "w") as f:
            f.write("#!/bin/sh\n# %s\ncd \"$(dirname \"$0\")\" && %s < answers.txt\n" % (program, binaries[program]))
    return program, problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin-dir", default=os.path.join(HERE, "..", "build", "sanitize"),
                    help="build directory holding shell/eclipta and lite/eclipta-lite (default build/sanitize)")
    ap.add_argument("--seed", default="1", help="seed of the run (any text)")
    ap.add_argument("--runs", type=int, default=2000, help="number of cases (default 2000)")
    ap.add_argument("--seconds", type=float, default=0, help="stop starting cases after this long (0: no bound)")
    ap.add_argument("--case", type=int, help="run this one case only")
    ap.add_argument("--timeout", type=float, default=30, help="bound of one run in seconds (default 30)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="runs at a time")
    ap.add_argument("--keep", help="with --case: leave the case's answers and files in this directory")
    ap.add_argument("--reference-bin-dir", help="another build whose runs must come out the same")
    args = ap.parse_args()

    def programs(directory):
        d = os.path.abspath(directory)
        found = {"eclipta": os.path.join(d, "shell", "eclipta"), "eclipta-lite": os.path.join(d, "lite", "eclipta-lite")}
        for b in found.values():
            if not os.access(b, os.X_OK):
                sys.exit("dialogue_fuzz: no program %s (build it first)" % b)
        return found

    binaries = programs(args.bin_dir)
    reference = programs(args.reference_bin_dir) if args.reference_bin_dir else None

    if args.case is not None:
        program, problems = run_case(binaries, args.seed, args.case, args.timeout, args.keep, reference)
        print("case %d (%s): %s" % (args.case, program, "; ".join(problems) or "no finding"))
        return 1 if problems else 0

    start = time.monotonic()
    failures, done = [], {"eclipta": 0, "eclipta-lite": 0}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        pending = set()
        index = 0
        while index < args.runs or pending:
            while index < args.runs and len(pending) < 2 * args.jobs and \
                    not (args.seconds and time.monotonic() - start > args.seconds):
                f = pool.submit(run_case, binaries, args.seed, index, args.timeout, None, reference)
                f.index = index
                pending.add(f)
                index += 1
            if not pending:
                break
            finished, pending = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for f in finished:
                program, problems = f.result()
                done[program] += 1
                if problems:
                    failures.append(f.index)
                    print("FINDING case %d (%s): %s" % (f.index, program, "; ".join(problems)), flush=True)
                    print("  reproduce: %s --seed %s --case %d --bin-dir %s%s --keep findings" %
                          (os.path.relpath(__file__), args.seed, f.index, args.bin_dir,
                           " --reference-bin-dir " + args.reference_bin_dir if reference else ""), flush=True)
            if args.seconds and time.monotonic() - start > args.seconds:
                args.runs = index  # start no more cases
    total = sum(done.values())
    print("dialogue fuzzer: seed %s, %d runs (%d eclipta, %d eclipta-lite) in %.0f s, %d with findings" %
          (args.seed, total, done["eclipta"], done["eclipta-lite"], time.monotonic() - start, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
