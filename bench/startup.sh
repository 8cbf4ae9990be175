#!/usr/bin/env bash
# Start-up and choice 0 of both programs, each in a fresh directory with "0" on standard
# input: the instructions of the whole process (callgrind, dynamic linker included) and the
# wall time of one run (hyperfine when installed, else the mean of a loop of runs).
#   cmake --preset release && cmake --build --preset release -j8 && bench/startup.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../build/release}
runs=${1:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0\n' > "$work/zero"

instructions() { # whole-process instruction count of one start and choice 0
    local dir
    dir=$(mktemp -d "$work/run.XXXXXX")
    (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" "$1" \
        < "$work/zero" > /dev/null 2> "$dir/log")
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$dir/log"
}

wall() { # milliseconds of one start and choice 0
    mkdir -p "$work/wall"
    cd "$work/wall"
    if command -v hyperfine > /dev/null; then
        hyperfine --runs "$runs" --warmup 20 --export-json "$work/h.json" \
            "'$1' < '$work/zero' > /dev/null" > /dev/null 2>&1
        python3 -c "import json; r = json.load(open('$work/h.json'))['results'][0];
print('%.3f ms (hyperfine, mean of %d, sd %.3f)' % (r['mean'] * 1e3, len(r['times']), r['stddev'] * 1e3))"
    else
        local start end
        start=$(date +%s%N)
        for ((i = 0; i < runs; ++i)); do "$1" < "$work/zero" > /dev/null; done
        end=$(date +%s%N)
        python3 -c "print('%.3f ms (mean of %d, fork and exec included)' % (($end - $start) / 1e6 / $runs, $runs))"
    fi
}

for program in "$build/shell/eclipta" "$build/lite/eclipta-lite"; do
    name=$(basename "$program")
    if command -v valgrind > /dev/null; then
        echo "$name: $(instructions "$program") instructions"
    fi
    echo "$name: $(wall "$program")"
done
