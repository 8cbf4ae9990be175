"""Runs the built programs in a fresh directory with answers on standard input, and
builds the expected console and results-log bytes independently of the programs.

Expected numbers are edited here with exact decimal arithmetic, so a test states the
values (the examples given for a choice, or its own computation) and this module lays them out
the way the record layer must: free-form fields, line fit, carriage control, CR LF."""

import os
import struct
import subprocess
import tempfile
import unittest
from decimal import Decimal, ROUND_HALF_UP, ROUND_DOWN

BIN_DIR = os.path.abspath(os.environ.get("ECLIPTA_BIN_DIR", os.path.join(os.path.dirname(__file__), "../../build/release")))
ECLIPTA = os.path.join(BIN_DIR, "shell", "eclipta")
LITE = os.path.join(BIN_DIR, "lite", "eclipta-lite")


# ---- values -----------------------------------------------------------------------
class I:
    """A 32-bit integer item."""
    def __init__(self, v):
        self.v = int(v)


class S:
    """A single-precision item: the value is rounded to float first."""
    def __init__(self, v):
        self.v = struct.unpack("f", struct.pack("f", v))[0]


class D:
    """A double item."""
    def __init__(self, v):
        self.v = float(v)


def single(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def _b(s):
    return s if isinstance(s, bytes) else s.encode("latin-1")


def _round_sig(x, d):
    """Digits and decimal exponent k of |x| rounded half away to d significant digits."""
    a = abs(Decimal(x))
    if a == 0:
        return "0" * d, 0
    k = a.adjusted() + 1
    q = a.scaleb(d - k).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    if q >= Decimal(10) ** d:
        k += 1
        q = a.scaleb(d - k).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    return str(int(q)).rjust(d, "0"), k


def general(x, is_single):
    """The free-form field of a real: 15 columns for a single, 25 for a double."""
    d, w, e, letter = (6, 15, 2, "E") if is_single else (15, 25, 3, "D")
    digits, k = _round_sig(x, d)
    neg = x < 0 and int(digits) != 0
    if int(digits) == 0:
        k = 0
    if 0 <= k <= d:
        body = digits[:k] + "." + digits[k:]
        if k == 0:
            body = "0" + body
        body = ("-" if neg else "") + body
        return (body.rjust(w - (e + 2)) + " " * (e + 2)).encode()
    exp = ("+" if k >= 0 else "-") + str(abs(k)).rjust(e, "0")
    body = ("-" if neg else "") + "0." + digits + letter + exp
    return body.rjust(w).encode()


def field(item):
    if isinstance(item, (str, bytes)):
        return _b(item)
    if isinstance(item, bool):
        raise TypeError(item)
    if isinstance(item, int):
        item = I(item)
    if isinstance(item, float):
        item = D(item)
    if isinstance(item, I):
        return str(item.v).rjust(12).encode()
    if isinstance(item, S):
        return general(item.v, True)
    if isinstance(item, D):
        return general(item.v, False)
    raise TypeError(item)


def F(x, w, d, is_single=False, integer=False):
    """Fw.d output of x: rounded once, half away from zero, at the field's last decimal or
    at the 7th (single) / 16th (double) significant digit, whichever comes first."""
    if is_single:
        x = single(x)
    a = abs(Decimal(x))
    limit = None if integer else (7 if is_single else 16)
    r = d
    if limit is not None and a != 0:
        k = a.adjusted() + 1
        r = min(d, limit - k)
    n = a.scaleb(r).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    m = int(n) * 10 ** (d - r) if r <= d else int(n)
    s = str(m).rjust(d + 1, "0")
    ip, fp = s[:-d] if d else s, s[-d:] if d else ""
    ip = ip.lstrip("0")
    body = ip + "." + fp
    if m != 0 and x < 0:
        body = "-" + body
    if not ip and len(body) < w:
        body = body.replace(".", "0.", 1)
    if len(body) > w:
        return b"*" * w
    return body.rjust(w).encode()


def Iw(v, w):
    s = str(int(Decimal(v).to_integral_value(rounding=ROUND_DOWN)))
    return b"*" * w if len(s) > w else s.rjust(w).encode()


def A(text, w):
    t = _b(text)
    return t[:w] if len(t) >= w else b" " * (w - len(t)) + t


# ---- records ----------------------------------------------------------------------
def lines(*items, console=False):
    """The lines of one free-form record: items are never split; a line holds at most 80
    characters (an item longer than that stands alone on its line). A file line breaks
    only once it holds two characters or more; a console line once it shows one."""
    out, cur = [], b""
    least = 1 if console else 2
    for it in items:
        f = field(it)
        if len(cur) >= least and len(cur) + len(f) > 80:
            out.append(cur)
            cur = b""
        cur += f
    out.append(cur)
    return out


def log(*records):
    """Results-log bytes of the records: each record is a list of items (free-form) or
    bytes (a fixed-column line as it stands in the log)."""
    b = b""
    for r in records:
        for ln in _record_lines(r):
            b += ln + b"\r\n"
    return b


def _record_lines(r):
    if isinstance(r, (bytes, str)):
        return [_b(r)]
    return lines(*r)


def console(*records, end=True):
    """Console bytes: every record starts with CR LF (blank carriage control) and shows its
    text; a fixed-column line is given as in the log, its first character being taken as
    carriage control. The run ends with a final CR LF."""
    b = b""
    for r in records:
        if isinstance(r, (bytes, str)):
            b += carriage(_b(r))
        else:
            for ln in lines(*r, console=True):
                b += b"\r\n" + ln
    if end:
        b += b"\r\n"
    return b


def carriage(rec):
    if not rec:
        return b"\r\n"
    c, rest = rec[:1], rec[1:]
    if c == b"0":
        return b"\r\n\n" + rest
    if c == b"1":
        return b"\r\n\x0c" + rest
    if c == b"+":
        return b"\r" + rest
    if c == b"&":
        return rest
    if c in b"23456789":
        return b"\r" + b"\n" * (int(c) + 1) + rest
    return b"\r\n" + rest


def answers(*lines_):
    """Keyboard answers, one line each."""
    return b"".join(_b(x) + b"\n" for x in lines_)


# ---- running ----------------------------------------------------------------------
class Result:
    def __init__(self, stdout, stderr, status, files):
        self.stdout, self.stderr, self.status, self.files = stdout, stderr, status, files

    @property
    def oc(self):
        return self.files.get("oc.out")


def run(program, stdin=b"", files=None, timeout=60, args=()):
    """Runs program (with command-line args) in a fresh temporary directory holding
    `files` (name -> bytes)."""
    with tempfile.TemporaryDirectory() as d:
        for name, data in (files or {}).items():
            with open(os.path.join(d, name), "wb") as f:
                f.write(_b(data))
        p = subprocess.run([program, *args], input=stdin, cwd=d, capture_output=True, timeout=timeout)
        got = {}
        for name in os.listdir(d):
            path = os.path.join(d, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    got[name] = f.read()
        return Result(p.stdout, p.stderr, p.returncode, got)


class DialogueCase(unittest.TestCase):
    maxDiff = None

    def assertBytes(self, got, want):
        """Compares bytes and shows the first difference readably."""
        if got != want:
            i = next((k for k in range(min(len(got), len(want))) if got[k] != want[k]), min(len(got), len(want)))
            self.fail("bytes differ at %d:\n got: %r\nwant: %r" % (i, got[max(0, i - 60):i + 60], want[max(0, i - 60):i + 60]))


# ---- the programs' fixed screens --------------------------------------------------
BANNER = [["PROGRAM O-C VER.7            wyniki zapisywane sa w   pliku: oc.out"], [" " * 6]]


def menu(name="star", M0=0.0, P=0.0, q=0.0):
    """The console records of one menu head of eclipta, for the current star."""
    return [
        ["___M E N U___________________________________________"],
        ["bez efemerydy:    1 - wprowadzenie efemerydy gwiazdy "],
        ["                  2 - przeliczanie  data --> JD"],
        ["                  3 - przeliczanie  JD -->data"],
        ["                  11 -  komentarz do pliku OC.OUT"],
        ["============== aktualna gwiazda: ===============> ", _b(name).ljust(14)[:14]],
        ["Mo=", D(M0), "P=", D(P), "q=", S(q)],
        ["z efemeryda:   4 - liczenie Mcalc przy znanej epoce E"],
        ["               5 - liczenie O-C  z Mobs "],
        ["               6 - Wyliczanie minimow na przod (HJD)"],
        ["               7 - Wyliczanie minimow na przod (daty)"],
        ["               8 - Zmiana JD na HJD "],
        ["               9 - przeliczanie na minima srednie"],
        ["               12- zmiana ocen jasnosci na magnituda"],
        ["========================== co wybierasz (0-koniec) ? "],
    ]


def lite_menu(name="star", M0=0.0, P=0.0, q=0.0):
    """The console records of one menu head of eclipta-lite (before the answer)."""
    return [
        ["########### aktualna gwiazda: ##############"],
        [_b(name).ljust(12)[:12]],
        [D(M0), D(P), D(q)],
        ["########### menu ###########################"],
        ["1 - wprowadzenie efemerydy gwiazdy"],
        ["2 - przeliczanie  data --> JD"],
        ["3 - przeliczanie  JD -->data"],
        ["4 - liczenie Mcalc przy znaej epoce E"],
        ["5 - liczenie O-C  z Mobs "],
        ["6 - Wyliczanie minimow na przod (w JD)"],
        ["7 - Wyliczanie minimow na przod (daty)"],
        [],
        ["0 - koniec"],
        [],
        ["co wybierasz ?   :  "],
    ]


LITE_CLEAR = [[]] * 12  # the 12 empty records after every menu answer
