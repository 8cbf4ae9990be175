#!/usr/bin/env bash
# Choice 5 on a generated layout-0 file of N minima (default one million), console to
# /dev/null, side by side with the floor; prints both times, their ratio and the peak memory.
# With valgrind installed, also the instructions per minimum of both (callgrind, whole
# process) on a file of M minima (default 100000), and their ratio.
#   cmake --preset bench && cmake --build --preset bench -j8 && bench/oc_ratio.sh [N [M]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build/bench}
n=${1:-1000000}
m=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/gen_minima.py" "$n" "$work/min.dat"
cd "$work"
# star typed at the keyboard: M0 = 2450000, P = 1, q = 0; then choice 5, layout 0, answer n
answers() { printf '1\n0\nBENCH\n2450000\n1\n0\n5\n%s\n0\nn\n0\n' "$1"; }
answers min.dat > answers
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

if command -v valgrind > /dev/null; then
    python3 "$here/gen_minima.py" "$m" "$work/few.dat"
    answers few.dat > few.answers
    count() { # instructions of the whole process
        valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" > /dev/null 2> "$work/cg.log"
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/cg.log"
    }
    i_prog=$(count "$build/shell/eclipta" < few.answers)
    i_floor=$(count "$build/bench/floor_oc" few.dat few.out)
    python3 -c "
p, f, m = $i_prog, $i_floor, $m
print('instructions per minimum (%d minima): eclipta %.0f, floor %.0f, ratio %.2f' % (m, p / m, f / m, p / f))"
fi
