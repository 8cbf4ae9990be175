#!/usr/bin/env bash
# Choice 5 on a generated layout-0 file of N minima (default one million), console to
# /dev/null, side by side with the floor; prints both times, their ratio and the peak memory.
#   cmake --preset bench && cmake --build --preset bench -j8 && bench/oc_ratio.sh [N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build/bench}
n=${1:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/gen_minima.py" "$n" "$work/min.dat"
cd "$work"
# star typed at the keyboard: M0 = 2450000, P = 1, q = 0; then choice 5, layout 0, answer n
printf '1\n0\nBENCH\n2450000\n1\n0\n5\nmin.dat\n0\nn\n0\n' > answers
measure() { # prints seconds and peak KiB of the command
  /usr/bin/time -f '%e %M' -o "$work/t" "$@" >/dev/null
  cat "$work/t"
}
read -r t_prog m_prog < <(measure "$build/shell/eclipta" < answers)
read -r t_floor m_floor < <(measure "$build/bench/floor_oc" min.dat floor.out)
echo "minima: $n"
echo "eclipta choice 5: ${t_prog} s, peak ${m_prog} KiB"
echo "floor:            ${t_floor} s, peak ${m_floor} KiB"
python3 -c "print('ratio: %.2f' % ($t_prog / max($t_floor, 1e-9)))"
