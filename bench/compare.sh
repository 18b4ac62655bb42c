#!/usr/bin/env bash
# Times CompareFiles side by side with GNU cmp and with the machine's limit (read in 256 KiB blocks +
# memcmp) on two pairs of cached files of MIB mebibytes (default 1024): identical files, and files
# that differ in their first byte. Best of several runs each; prints "name: value" lines.
#
#   bench/compare.sh [MIB]
#
# Environment: DUBLOREX_BENCH_DIR (a folder where the files are kept and reused by later runs while
# their size fits; without it they go to a temporary folder removed at the end), DUBLOREX_BENCH_BUILD
# (the optimised build used), DUBLOREX_BENCH_RUNS (runs per tool, default 5).
set -euo pipefail

mib=${1:-1024}
if ! [[ $mib =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [MiB]" >&2
    exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${DUBLOREX_BENCH_BUILD:-$repo/build-bench}
runs=${DUBLOREX_BENCH_RUNS:-5}
out=$(mktemp)
if [[ -n ${DUBLOREX_BENCH_DIR:-} ]]; then
    files=$DUBLOREX_BENCH_DIR
    trap 'rm -f "$out"' EXIT
else
    files=$(mktemp -d)
    trap 'rm -f "$out"; rm -rf "$files"' EXIT
fi

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUBLOREX_TESTS=OFF >/dev/null
cmake --build "$build" --target compare_bench >/dev/null
bench=$build/bench/compare_bench

mkdir -p "$files"
bytes=$((mib * 1024 * 1024))
if [[ $(stat -c %s "$files/first" 2>/dev/null || echo 0) != "$bytes" ||
      $(stat -c %s "$files/differs" 2>/dev/null || echo 0) != "$bytes" ]]; then
    "$bench" make "$mib" "$files"
fi
# Into the page cache, so that every tool reads from memory.
cat "$files/first" "$files/same" "$files/differs" >/dev/null

# Seconds taken by the command, on standard output; the command's own output goes to $out. (cmp
# exits with 1 on files that differ.)
seconds() {
    local start=$EPOCHREALTIME
    "$@" >"$out" || true
    local end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}
field() { awk -v name="$1:" '$1 == name { print $2 }' "$out"; }
expect_result() {
    if [[ $(field result) != "$2" ]]; then
        echo "compare.sh: $1 gave result '$(field result)', not $2" >&2
        exit 1
    fi
}
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }

measure() {
    local name=$1 second=$2 expected=$3
    local best_dublorex="" best_cmp="" best_limit="" rss=0 time
    for ((run = 0; run < runs; run++)); do
        time=$(seconds "$bench" dublorex "$files/first" "$second")
        expect_result CompareFiles "$expected"
        best_dublorex=$(least "$time" "$best_dublorex")
        rss=$(( $(field peak_rss_kib) > rss ? $(field peak_rss_kib) : rss ))
        best_cmp=$(least "$(seconds cmp -s "$files/first" "$second")" "$best_cmp")
        time=$(seconds "$bench" limit "$files/first" "$second")
        expect_result "the read + memcmp loop" "$expected"
        best_limit=$(least "$time" "$best_limit")
    done
    echo "case: $name"
    echo "dublorex_s: $best_dublorex"
    echo "cmp_s: $best_cmp"
    echo "limit_s: $best_limit"
    awk -v d="$best_dublorex" -v c="$best_cmp" -v l="$best_limit" \
        'BEGIN { printf "ratio_vs_cmp: %.2f\nratio_vs_limit: %.2f\n", c / d, d / l }'
    echo "peak_rss_kib: $rss"
}

measure identical "$files/same" 0
measure first-byte-differs "$files/differs" 1
