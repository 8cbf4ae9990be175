#!/usr/bin/env bash
# How often the warnings of eclipta-minima fire: on an egress 10 % and 30 % wider than the
# ingress and on a trend of 0.3 mag/d (noise 0.01, depth 0.6, about 175 points), and on clean
# curves over Gaussian and limb-darkened dips, depths 0.1-1 mag, noise 0.001-0.03 mag, 50-2000
# points and 0-2 gaps; TRIALS curves a row (default 300). Prints the table of the README's
# figures. Takes about 5 minutes on one core at 300 curves a row: run it under nice.
#   cmake --preset release && cmake --build --preset release --target minima_flags
#   nice bench/minima_flags.sh [TRIALS [CELLS]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build/release}
exec "$build/tests/timing/minima_flags" "${1:-300}" "${2:-}"
