#!/usr/bin/env bash
# The revised error of eclipta-plot kvw against the scatter of KWEE's times on synthetic
# minima (Gaussian dips 0.8 mag deep, 150 points), TRIALS per noise level (default 5000);
# prints the table of the README.
#   cmake --preset release && cmake --build --preset release -j8 && bench/kvw_sweep.sh [TRIALS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build/release}
exec "$build/plot/kvw_sweep" "${1:-5000}" 150
