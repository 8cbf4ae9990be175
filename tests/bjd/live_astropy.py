#!/usr/bin/python3
"""Fresh random cases through the built eclipta-bjd, checked against astropy live.

    /usr/bin/python3 tests/bjd/live_astropy.py build/release/bjd/eclipta-bjd [--count N] [--seed S]

Every input scale, with and without a site and proper motion; BJD_TDB and HJD_UTC must be
within 5 us of astropy's. hjd-legacy cases are made by the program itself (--legacy on the
JD, then read back with --from=hjd-legacy). Prints the largest differences; exit status 77
(skipped) when astropy cannot be imported.
"""
import argparse
import os
import random
import subprocess
import sys
import time
from decimal import Decimal

try:
    # the astropy reference and the case maker live with the library's tests
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sky"))
    import astropy_reference as ref
    import make_cases
except ImportError as e:
    print(f"astropy is not available here ({e}): the live comparison is skipped")
    sys.exit(77)

TOLERANCE = 5e-6


def plain(x):
    """The number in plain decimals, as an observer types it (the shortest form that reads
    back as x, without an exponent: a declination of -8.5e-05 is -0.000085...)."""
    return format(Decimal(repr(x)), "f")


def run(program, c, time_text, scale, extra=()):
    args = [program, f"--ra={plain(c['ra'])}", f"--dec={plain(c['dec'])}",
            f"--pm-ra={plain(c['pmra'])}", f"--pm-dec={plain(c['pmdec'])}",
            f"--parallax={plain(c['plx'])}", f"--epoch={plain(c['epoch'])}",
            f"--from={scale}", "--decimals=12", "--hjd", *extra]
    if c["site"]:
        lon, lat, height = (plain(v) for v in c["site"])
        args += [f"--lon={lon}", f"--lat={lat}", f"--height={height}"]
    p = subprocess.run(args + ["--", time_text], capture_output=True, text=True)
    if p.returncode != 0:
        raise AssertionError(f"{' '.join(args)} {time_text}: exit {p.returncode}: {p.stderr}")
    return p.stdout.split()


def seconds(text, expected):
    return float((Decimal(text) - Decimal(expected[0]) - Decimal(repr(expected[1]))) * 86400)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--count", type=int, default=300)
    ap.add_argument("--seed", type=int, default=int(time.time()))
    a = ap.parse_args()
    print(f"seed {a.seed}, {a.count} cases")
    rng = random.Random(a.seed)
    cases = [make_cases.random_case(rng, make_cases.SCALES[i % 4]) for i in range(a.count)]
    texts = [make_cases.rounded(c) for c in cases]
    results = ref.reference(cases)
    worst = {}
    failures = []
    for c, text, (b, h) in zip(cases, texts, results):
        scale = c["scale"]
        if scale == "hjd":
            text = ref.jd_text(h[0], h[1], 12)
        elif scale == "hjd-legacy":
            # the legacy HJD of the JD, by the program, then read back
            text = run(a.program, c, text, "utc", ["--legacy"])[4]  # after HJD_UTC and its difference
        out = run(a.program, c, text, scale)
        db = seconds(out[1], b)
        dh = seconds(out[2], h) if h else 0.0
        key = (scale, "site" if c["site"] else "geocentre")
        w = worst.setdefault(key, [0.0, 0.0])
        w[0] = max(w[0], abs(db))
        w[1] = max(w[1], abs(dh))
        if abs(db) > TOLERANCE or abs(dh) > TOLERANCE:
            failures.append(f"{c} {text}: BJD {db * 1e6:.2f} us, HJD {dh * 1e6:.2f} us")
    for key, (wb, wh) in sorted(worst.items()):
        print(f"{key[0]:>10} {key[1]:<9} largest |BJD_TDB - astropy| {wb * 1e6:.3f} us,"
              f" |HJD_UTC - astropy| {wh * 1e6:.3f} us")
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
