#!/usr/bin/env bash
# The honesty sweep of eclipta-minima: Gaussian and limb-darkened dips, depths 0.1-1 mag,
# noise 0.001-0.03 mag, 50-2000 points in uneven cadence, 0-2 gaps; TRIALS curves per cell
# (default 500), RESAMPLES bootstrap resamples (default 200). Prints the table of the
# README. The cells run JOBS at a time (default 1); each keeps its seed, so the table is
# the same; SEED=K (1-999) draws every cell's curves afresh. About 80 minutes on one core
# at 500 curves a cell, 15 with JOBS=12. TIMES=1 prints every found minimum in place of the
# table, for bench/minima_floor.py.
#   cmake --preset release && cmake --build --preset release --target minima_sweep
#   JOBS=10 [SEED=K] [TIMES=1] nice bench/minima_sweep.sh [TRIALS [RESAMPLES]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build/release}
sweep="$build/tests/timing/minima_sweep"
trials=${1:-500}
resamples=${2:-200}
jobs=${JOBS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
while IFS= read -r cell; do
  i=$((i + 1))
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
  if [[ ${TIMES:-} ]]; then
    "$sweep" --times "$trials" "$resamples" "$cell" >"$work/$(printf %03d "$i")" &
  else
    "$sweep" "$trials" "$resamples" "$cell" | tail -n +3 >"$work/$(printf %03d "$i")" &
  fi
done < <("$sweep" --cells)
wait
[[ ${TIMES:-} ]] || "$sweep" 10 0 "no cell" # the header
cat "$work"/*
