#!/usr/bin/env python3
"""Writes a layout-0 observation file of N minima (time only, CR LF lines) for choice 5.

    gen_minima.py N OUT [--m0 2450000.0] [--period 1.0]

The minima lie near the ephemeris M0 + P E, at increasing epochs, with an O-C that drifts
linearly and scatters by a few thousandths of a day, so the fit at the end has something
to find. The output is the same for the same arguments (a fixed pseudo-random sequence)."""

import argparse


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("n", type=int, help="number of minima")
    ap.add_argument("out", help="file to write")
    ap.add_argument("--m0", type=float, default=2450000.0)
    ap.add_argument("--period", type=float, default=1.0)
    a = ap.parse_args()

    state = 12345  # linear congruential generator: the file is reproducible
    E = 0
    with open(a.out, "wb") as f:
        chunk = []
        for i in range(a.n):
            state = (state * 1103515245 + 12345) % 2**31
            E += 1 + state % 3
            scatter = ((state >> 8) % 2001 - 1000) * 0.000005   # -0.005 .. 0.005 days
            oc = 0.002 + 1e-8 * E + scatter
            chunk.append(b"%.5f\r\n" % (a.m0 + a.period * E + oc))
            if len(chunk) == 10000:
                f.write(b"".join(chunk))
                chunk = []
        f.write(b"".join(chunk))


if __name__ == "__main__":
    main()
