#!/usr/bin/env bash
# Recovery of the truth by the O-C fits: 200 synthetic sets of every model, checked against
# 90% within 2 sigma, 98% within 3 sigma and 90% of the preferred models; then the speed of
# a light-time fit of 1000 minima with its global start, and the drawing of 10^5 minima in
# 10, 30 and 1000 visits (time and peak memory of eclipta-plot with gnuplot).
# A light-time fit that says its minima do not determine the third body's period (P3 beyond
# the span, or the wave below twice its error) claims no errors for P3, e, omega and T3: such
# sets are counted apart for those four, and their number is printed.
#   [SETS=200] bench/ocfit_recovery.sh [BUILD_DIR]     (SETS=0: the speed and drawing only)
set -euo pipefail
build=${1:-build/release}
sets=${SETS:-200}
if [ "$sets" -gt 0 ]; then
  nice "$build/tests/ocfit/ocfit_recovery" "$sets" 1 --check || echo "recovery: a rate fell short"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work" <<'PY'
import math, random, sys
work = sys.argv[1]
M0, P = 2450000.0, 0.9
def lite(t, A=0.01, P3=5000.0, e=0.3, w=1.0, T3=2452000.0):
    M = 2 * math.pi * (t - T3) / P3
    E = M
    for _ in range(40):
        E -= (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
    return A * (math.sqrt(1 - e * e) * math.sin(E) * math.cos(w) + math.cos(E) * math.sin(w))
rng = random.Random(3)
def table(path, n):
    with open(path, "w") as f:
        f.write("time,error,type\n")
        for _ in range(n):
            E = rng.randrange(0, 16000)
            t = M0 + P * E
            s = rng.uniform(0.0003, 0.003)
            f.write("%.6f,%.5f,p\n" % (t + lite(t) + rng.gauss(0, s), s))
table(work + "/lite1000.txt", 1000)
# a log of choice 5 visits: 10^5 minima in k visits
for k in (10, 30, 1000):
    with open("%s/visits%d.out" % (work, k), "w", newline="") as f:
        f.write("star\r\n" + " %2d %2d %4.1f %3d %2d %4.1f %6.1f %6.3f %3.1f %14.10f %13.5f %3.1f\r\n" % (
            2, 51, 24.4, 69, 44, 42.1, 6.2, 1.52, 0.1, P, M0, 0.5))
        per = 100000 // k
        for v in range(k):
            for i in range(per):
                E = rng.randrange(0, 16000)
                t = M0 + P * E + lite(M0 + P * E) + rng.gauss(0, 0.001)
                oc = t - (M0 + P * E)
                f.write(" o-c=  %12.8f   E=  %11.2f ,Mobs=  %15.7f\r\n" % (oc, E, t))
            f.write("ilosc minimow=%12d\r\n" % per)
PY
plot="$build/plot/eclipta-plot"
"$build/tests/ocfit/ocfit_speed" 1000 20
echo "== eclipta-plot on 1000 minima with --model lite (four models, outliers, report)"
/usr/bin/time -f "%e s, %M kB" "$plot" oc --no-pictures -o "$work/l/" "$work/lite1000.txt" -e 2450000.0,0.9 -m lite >/dev/null
for k in 10 30 1000; do
  echo "== 10^5 minima in $k visits, drawn"
  /usr/bin/time -f "eclipta-plot %e s, %M kB" "$plot" oc -o "$work/v$k/" "$work/visits$k.out" >/dev/null
done
