#!/usr/bin/python3
"""eclipta-bjd and astropy side by side on the same times: a night of N times of a light
curve (default 100000, one every 0.36 s over ten hours, in order) and N times at random
over 1960-2100, each with a site and at the Earth's centre.

    /usr/bin/python3 bench/bjd_astropy.py build/release/bjd/eclipta-bjd [N] [--runs R]

eclipta-bjd is timed as the whole process (start, reading, writing, to /dev/null) with its
peak memory (/usr/bin/time); astropy as the conversion alone, vectorised over all N times at
once (Time(..., location).tdb + light_travel_time, its "builtin" ephemeris, which is
ERFA's eraEpv00), the times already in arrays. Each figure is the best of R runs (default
3), as the machine may be loaded. Also the largest difference between the two BJD_TDB.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
from decimal import Decimal

import numpy as np
from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.auto_max_age = None
iers.conf.iers_degraded_accuracy = "warn"
import warnings  # noqa: E402

import astropy.units as u  # noqa: E402
from astropy.coordinates import EarthLocation, SkyCoord, solar_system_ephemeris  # noqa: E402
from astropy.time import Time  # noqa: E402

solar_system_ephemeris.set("builtin")

RA, DEC = "19:34:12.3", "+01:23:45.6"
SITE = (21.42, 52.1, 120.0)  # east longitude, latitude (degrees), height (m)


def night(n):
    return [(2460512, 0.3 + i * (10 / 24) / n) for i in range(n)]


def random_times(n):
    rng = np.random.default_rng(13)
    days = rng.integers(2436935, 2488000, n)
    return [(int(d), float(f)) for d, f in zip(days, rng.random(n))]


def write_times(path, times):
    with open(path, "w") as f:
        for d, frac in times:
            f.write(f"{d}.{round(frac * 1e10):010d}\n")


def read_back(path):
    """The times as written, in two parts, for astropy."""
    jd1, jd2 = [], []
    with open(path) as f:
        for line in f:
            whole, _, frac = line.strip().partition(".")
            jd1.append(float(whole))
            jd2.append(float("0." + frac))
    return np.array(jd1), np.array(jd2)


def run_program(program, path, site, runs):
    args = [program, f"--ra={RA}", f"--dec={DEC}", "-q", "-n12", path]
    if site:
        args += [f"--lon={SITE[0]}", f"--lat={SITE[1]}", f"--height={SITE[2]}"]
    best, peak = None, None
    with tempfile.NamedTemporaryFile() as t:
        for _ in range(runs):
            start = time.perf_counter()
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", t.name, *args],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            elapsed = time.perf_counter() - start
            kib = int(open(t.name).read().split()[-1])
            best = elapsed if best is None else min(best, elapsed)
            peak = kib if peak is None else max(peak, kib)
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return best, peak, [line.split()[1] for line in out.splitlines()]


def run_astropy(jd1, jd2, site, runs):
    star = SkyCoord(RA, DEC, unit=(u.hourangle, u.deg), frame="icrs")
    loc = EarthLocation.from_geodetic(SITE[0] * u.deg, SITE[1] * u.deg, SITE[2] * u.m) if site \
        else EarthLocation.from_geocentric(0 * u.m, 0 * u.m, 0 * u.m)
    best, bjd = None, None
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        for _ in range(runs):
            start = time.perf_counter()
            t = Time(jd1, jd2, format="jd", scale="utc", location=loc)
            bjd = t.tdb + t.light_travel_time(star, kind="barycentric")
            elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
    return best, bjd


def largest_difference(texts, bjd):
    worst = Decimal(0)
    for text, a, b in zip(texts, bjd.jd1, bjd.jd2):
        worst = max(worst, abs(Decimal(text) - Decimal(float(a)) - Decimal(float(b))))
    return float(worst) * 86400


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("n", nargs="?", type=int, default=100000)
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()
    program = os.path.abspath(a.program)
    print(f"{a.n} times, best of {a.runs} runs; eclipta-bjd the whole process, astropy the "
          "vectorised conversion alone")
    print(f"{'times':<8} {'observer':<10} {'eclipta-bjd':>12} {'per time':>10} {'astropy':>10} "
          f"{'per time':>10} {'ratio':>7} {'peak KiB':>9} {'|diff| us':>10}")
    with tempfile.TemporaryDirectory() as d:
        for name, times in (("night", night(a.n)), ("random", random_times(a.n))):
            path = os.path.join(d, name)
            write_times(path, times)
            jd1, jd2 = read_back(path)
            for site in (True, False):
                ours, peak, texts = run_program(program, path, site, a.runs)
                theirs, bjd = run_astropy(jd1, jd2, site, a.runs)
                diff = largest_difference(texts, bjd)
                print(f"{name:<8} {'site' if site else 'centre':<10} {ours:>10.3f} s "
                      f"{ours / a.n * 1e6:>7.2f} us {theirs:>8.3f} s {theirs / a.n * 1e6:>7.2f} us "
                      f"{theirs / ours:>6.1f}x {peak:>9} {diff * 1e6:>10.3f}")
                sys.stdout.flush()


if __name__ == "__main__":
    main()
