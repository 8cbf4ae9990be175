#!/usr/bin/python3
"""How many cells of the honesty sweep would miss its aims if every error were exact.

    TIMES=1 JOBS=10 [SEED=K] bench/minima_sweep.sh [TRIALS [RESAMPLES]] |
        /usr/bin/python3 bench/minima_floor.py [--sweeps R]

Reads the found minima of the sweep (a line each: the cell's leading columns, time - truth,
error, degrees of freedom) and prints, over the cells, how many miss each aim as drawn (the
median error within 0.8-1.25 of the robust scatter 1.4826 median |dt|; at most 1 % of the
times beyond 3 errors), the times beyond 3 errors against what the errors' own law expects,
and the same counts for R sweeps (default 1000) of errors exact to the last digit: each
minimum keeps its error, and its deviation is drawn afresh, once from a normal law and once
from Student's t of its own degrees of freedom scaled to unit variance, the law that the
error's widening by sqrt(nu / (nu - 2)) assumes. The errors differ from curve to curve, so
that each cell is drawn with its own.
"""
import argparse
import sys
from collections import defaultdict

import numpy as np
from scipy import stats


def upper_median(x, axis=-1):
    """The upper of the two middle values where their count is even, as the sweep takes it."""
    return np.take(np.sort(x, axis=axis), x.shape[axis] // 2, axis=axis)


def misses(errors, dts):
    """Per row of dts: (ratio outside 0.8-1.25, more than 1 % beyond 3 errors)."""
    ratio = upper_median(errors) / (1.4826 * upper_median(np.abs(dts)))
    beyond = (np.abs(dts) > 3 * errors).sum(axis=-1)
    return (ratio < 0.8) | (ratio > 1.25), beyond > 0.01 * errors.size


def unit_t(nu, size, rng):
    return stats.t.rvs(nu, size=size, random_state=rng) * np.sqrt((nu - 2) / nu)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sweeps", type=int, default=1000)
    parser.add_argument("--list", action="store_true", help="list the cells missing as drawn")
    args = parser.parse_args()
    cells = defaultdict(list)
    for line in sys.stdin:
        f = line.strip().split(",")
        if len(f) == 8:
            cells[tuple(f[:5])].append([float(x) for x in f[5:]])
    if not cells:
        sys.exit("minima_floor.py: no minima on the standard input (TIMES=1 minima_sweep.sh)")
    rng = np.random.default_rng(20261226)
    drawn = {"ratio": 0, "beyond": 0, "either": 0}
    beyond_seen = beyond_normal = beyond_t = 0.0
    exact = {law: np.zeros(args.sweeps) for law in ("normal", "t")}
    for cell, rows in cells.items():
        dt, err, nu = np.array(rows).T
        nu = np.maximum(nu, 2.5)  # a t of 2 or fewer has no variance
        ratio, beyond = misses(err, dt)
        if args.list and (ratio or beyond):
            print(" | ".join(cell), "misses", "the ratio" if ratio else "", "the 1 %" if beyond else "")
        drawn["ratio"] += ratio
        drawn["beyond"] += beyond
        drawn["either"] += ratio | beyond
        beyond_seen += (np.abs(dt) > 3 * err).sum()
        beyond_normal += err.size * 2 * stats.norm.sf(3)
        beyond_t += (2 * stats.t.sf(3 * np.sqrt(nu / (nu - 2)), nu)).sum()
        shape = (args.sweeps, err.size)
        for law, z in (("normal", rng.standard_normal(shape)), ("t", unit_t(nu, shape, rng))):
            r, b = misses(err, z * err)
            exact[law] += r | b
    total = sum(len(r) for r in cells.values())
    print(f"cells {len(cells)}, minima found {total}")
    print(f"as drawn: cells missing the ratio {drawn['ratio']}, the 1 % {drawn['beyond']},"
          f" either {drawn['either']}")
    print(f"times beyond 3 errors {beyond_seen:.0f}; exact errors expect {beyond_normal:.0f}"
          f" (normal) or {beyond_t:.0f} (Student's t of each time's degrees of freedom)")
    for law, counts in exact.items():
        lo, mid, hi = np.percentile(counts, [5, 50, 95])
        print(f"exact errors, {law} deviations: {counts.mean():.1f} cells miss a sweep"
              f" (median {mid:.0f}, 90 % within {lo:.0f}-{hi:.0f}), all pass in"
              f" {100 * np.mean(counts == 0):.1f} % of {args.sweeps} sweeps")


if __name__ == "__main__":
    main()
