#!/usr/bin/env bash
# eclipta-plan on a catalogue of N stars (default 1000) over 365 nights at Krakow: the
# wall time and the minima listed. The stars lie at random over the sky (uniform in sin
# dec), with periods log-uniform from 0.3 to 10 days, D from a twentieth to a sixth of the
# period and the three time scales in turn; the catalogue is made afresh, seed 2027.
#   bench/plan_speed.sh [N] [PROGRAM]
set -euo pipefail
n=${1:-1000}
program=${2:-build/release/plan/eclipta-plan}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$n" > "$dir/stars.csv" <<'PY'
import math, random, sys
rng = random.Random(2027)
print("name,ra,dec,m0,p,duration,scale")
for i in range(int(sys.argv[1])):
    ra = rng.uniform(0, 360)
    dec = math.degrees(math.asin(rng.uniform(-1, 1)))
    p = math.exp(rng.uniform(math.log(0.3), math.log(10)))
    d = p * 24 * rng.uniform(1 / 20, 1 / 6)
    scale = ("hjd", "bjd", "jd")[i % 3]
    print(f"V{i:04d},{ra:.5f},{dec:.5f},{2455000 + rng.uniform(0, p):.5f},{p:.7f},{d:.3f},{scale}")
PY
for opts in "" "--partial"; do
  start=$(date +%s.%N)
  "$program" --site 50.06,19.94,220 --from 2027-01-01 --nights 365 $opts "$dir/stars.csv" > "$dir/out.txt"
  end=$(date +%s.%N)
  rows=$(grep -vc '^#' "$dir/out.txt" || true)
  printf '%s stars, 365 nights%s: %.2f s, %s minima listed\n' "$n" "${opts:+, $opts}" \
         "$(echo "$end - $start" | bc)" "$rows"
done
