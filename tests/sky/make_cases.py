#!/usr/bin/python3
"""Writes cases.tsv, the table of random cases the unit tests of the sky library
check against: stars over the whole sky, with and without proper motion and parallax,
times from 1960 to 2100 and in the last minutes before three leap seconds, every input
scale, with and without a site; the expected BJD_TDB
and HJD_UTC from astropy (astropy_reference.py).

    /usr/bin/python3 tests/sky/make_cases.py [--count N] [--seed S] > tests/sky/cases.tsv

Columns (tab-separated, a header line first):
  scale   utc, tt, hjd or hjd-legacy
  time    the time as the program reads it: JD_UTC, JD_TT or HJD_UTC; for hjd-legacy the
          JD_UTC whose eclipta HJD (made by the test with the project's HELCORR, the star's
          coordinates) is then read back
  ra dec  ICRS, decimal degrees
  pmra pmdec  mas/yr (pmra times cos dec)
  plx     mas
  epoch   Julian year of the coordinates
  lon lat height  the site, or '-' for the Earth's centre
  bjd_day bjd_frac  BJD_TDB, whole day and fraction
  hjd_day hjd_frac  HJD_UTC, or '-' where there is none (TT before 1960)
"""
import argparse
import math
import random
import sys

import astropy_reference as ref

SCALES = ["utc", "tt", "hjd", "hjd-legacy"]
START = 2436934.5 + 1  # 1960 January 2
END = 2488069.5        # 2100 January 1
# JD of noon of the days that ended with a leap second: 1972 June 30, 1998 December 31,
# 2016 December 31
LEAP_DAYS = [2441499.0, 2451179.0, 2457754.0]


def random_case(rng, scale):
    c = {"scale": scale}
    c["ra"] = rng.uniform(0, 360)
    c["dec"] = math.degrees(math.asin(rng.uniform(-1, 1)))
    if rng.random() < 0.5:
        # With a parallax of 0, eraPmsafe makes up a distance for the star from its proper
        # motion, and the place it then gives turns on the last bits of its input: for
        # 500 mas/yr, inputs 1e-16 apart land up to 4.5 us of light time apart (astropy,
        # which calls eraPmsafe too, rounds its input differently). So stars without a
        # parallax move as most eclipsing binaries do, by tens of mas/yr; fast stars are
        # near ones and are given their parallax, at most 500 km/s across the sky.
        c["plx"] = rng.uniform(0.1, 300) if rng.random() < 0.5 else 0.0
        if c["plx"] > 0:
            sigma = 3000 if rng.random() < 0.2 else 150
        else:
            sigma = 30
        c["pmra"] = rng.gauss(0, sigma)
        c["pmdec"] = rng.gauss(0, sigma)
        if c["plx"] > 0:
            c["plx"] = max(c["plx"], 4.74 * math.hypot(c["pmra"], c["pmdec"]) / 500)
        c["epoch"] = rng.choice([2000.0, 1991.25, 2015.5, 2016.0])
    else:
        c["pmra"] = c["pmdec"] = c["plx"] = 0.0
        c["epoch"] = 2000.0
    c["site"] = None
    if rng.random() < 0.5:
        c["site"] = (rng.uniform(-180, 180), math.degrees(math.asin(rng.uniform(-1, 1))),
                     rng.uniform(-50, 4500))
    # the values as the table writes them, so that astropy sees what the test reads
    for k, digits in (("ra", 10), ("dec", 10), ("pmra", 3), ("pmdec", 3), ("plx", 3)):
        c[k] = round(c[k], digits)
    if c["site"]:
        c["site"] = (round(c["site"][0], 6), round(c["site"][1], 6), round(c["site"][2], 1))
    day = rng.randrange(int(START), int(END))
    c["jd1"], c["jd2"] = float(day), rng.random()
    c["decimals"] = rng.randint(5, 10)
    return c


def rounded(c):
    """The moment as its text will say it: the time rounded to its decimals."""
    text = ref.jd_text(c["jd1"], c["jd2"], c["decimals"])
    whole, _, frac = text.partition(".")
    c["jd1"], c["jd2"] = float(whole), float("0." + (frac or "0"))
    return text


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--count", type=int, default=2400)
    ap.add_argument("--seed", type=int, default=13)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    cases = [random_case(rng, SCALES[i % 4]) for i in range(a.count)]
    # the last minutes before a leap second, where an HJD 8 minutes later lies across it
    for day in LEAP_DAYS:
        for k in range(8):
            c = random_case(rng, SCALES[k % 4])
            c["jd1"], c["jd2"] = day, 0.5 - rng.uniform(0.0002, 0.005)
            cases.append(c)
    texts = [rounded(c) for c in cases]
    results = ref.reference(cases)
    out = sys.stdout
    out.write("scale\ttime\tra\tdec\tpmra\tpmdec\tplx\tepoch\tlon\tlat\theight\t"
              "bjd_day\tbjd_frac\thjd_day\thjd_frac\n")
    for c, text, (b, h) in zip(cases, texts, results):
        if c["scale"] == "hjd":
            # the program is given the HJD_UTC of the moment, to 12 decimals
            text = ref.jd_text(h[0], h[1], 12)
        site = ["-", "-", "-"] if c["site"] is None else [
            f"{c['site'][0]:.6f}", f"{c['site'][1]:.6f}", f"{c['site'][2]:.1f}"]
        row = [c["scale"], text, f"{c['ra']:.10f}", f"{c['dec']:.10f}", f"{c['pmra']:.3f}",
               f"{c['pmdec']:.3f}", f"{c['plx']:.3f}", f"{c['epoch']}", *site,
               str(b[0]), f"{b[1]:.17f}",
               str(h[0]) if h else "-", f"{h[1]:.17f}" if h else "-"]
        out.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
