#!/usr/bin/env bash
# eclipta-bjd on a generated file of N times of minimum (default one million, 1960-2100,
# with two further columns), output to /dev/null: elapsed time, times per second and the
# peak memory (/usr/bin/time -v), for 1000 times and for N, to show that it streams.
#   cmake --preset release && cmake --build --preset release -j8 && bench/bjd_stream.sh [N]
# SITE=0 leaves the observer out (the Earth's centre); FROM=hjd converts precise HJDs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${PROGRAM:-$here/../build/release/bjd/eclipta-bjd}
n=${1:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gen() { # N times, one a line, with a type and a band column
  awk -v n="$1" 'BEGIN { srand(13); for (i = 0; i < n; i++)
    printf "%.6f %d V\n", 2436935 + rand() * 51000, 1 + (i % 2) }' > "$2"
}
site=(--lon=21.42 --lat=52.1 --height=120)
[ "${SITE:-1}" = 0 ] && site=()
measure() { # N: prints seconds and peak KiB
  gen "$1" "$work/times"
  /usr/bin/time -v -o "$work/t" "$program" --ra=19:34:12.3 --dec=+01:23:45.6 \
    --pm-ra=-5.2 --pm-dec=-11.0 --parallax=2.1 --epoch=2016.0 "${site[@]}" \
    --from="${FROM:-utc}" "$work/times" > /dev/null 2> /dev/null
  secs=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
    for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$work/t")
  kib=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/t")
  echo "$1 $secs $kib"
}
for count in 1000 "$n"; do
  read -r c s k < <(measure "$count")
  rate=$(awk -v c="$c" -v s="$s" 'BEGIN { printf "%.0f", (s > 0 ? c / s : 0) }')
  echo "times: $c  elapsed: ${s} s  (${rate} a second)  peak memory: ${k} KiB"
done
