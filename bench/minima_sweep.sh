#!/usr/bin/env bash
# The honesty sweep of eclipta-minima: Gaussian and limb-darkened dips, depths 0.1-1 mag,
# noise 0.001-0.03 mag, 50-2000 points in uneven cadence, 0-2 gaps; TRIALS curves per cell
# (default 500), RESAMPLES bootstrap resamples (default 200). Prints the table of the
# README. Takes about an hour at 500 curves a cell on one core: run it under nice.
#   cmake --preset release && cmake --build --preset release --target minima_sweep
#   nice bench/minima_sweep.sh [TRIALS [RESAMPLES]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build/release}
exec "$build/tests/timing/minima_sweep" "${1:-500}" "${2:-200}"
