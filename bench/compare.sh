#!/usr/bin/env bash
# Times CompareFiles side by side with GNU cmp and with the machine's limit (read in 256 KiB blocks +
# memcmp) on two pairs of cached files of MIB mebibytes (default 1024): identical files, and files
# that differ in their first byte. Best of several runs each; prints "name: value" lines.
#
#   bench/compare.sh [MIB]
#
# Environment: DUBLOREX_BENCH_DIR (where the files are kept, reused while their size fits),
# DUBLOREX_BENCH_BUILD (the optimised build used), DUBLOREX_BENCH_RUNS (runs per tool, default 5).
set -euo pipefail

mib=${1:-1024}
if ! [[ $mib =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [MiB]" >&2
    exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${DUBLOREX_BENCH_BUILD:-$repo/build-bench}
files=${DUBLOREX_BENCH_DIR:-${TMPDIR:-/tmp}/dublorex-bench}
runs=${DUBLOREX_BENCH_RUNS:-5}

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

# Seconds taken by the command, on standard output; the command's own output goes to $out.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
seconds() {
    local start=$EPOCHREALTIME
    "$@" >"$out" || [[ $? == 1 && $1 == cmp ]]
    local end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}
field() { awk -v name="$1:" '$1 == name { print $2 }' "$out"; }
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }

measure() {
    local name=$1 second=$2 expected=$3
    local best_dublorex="" best_cmp="" best_limit="" rss=0 time
    for ((run = 0; run < runs; run++)); do
        time=$(seconds "$bench" dublorex "$files/first" "$second")
        if [[ $(field result) != "$expected" ]]; then
            echo "compare.sh: CompareFiles gave result $(field result), not $expected" >&2
            exit 1
        fi
        best_dublorex=$(least "$time" "$best_dublorex")
        rss=$(( $(field peak_rss_kib) > rss ? $(field peak_rss_kib) : rss ))
        best_cmp=$(least "$(seconds cmp -s "$files/first" "$second")" "$best_cmp")
        best_limit=$(least "$(seconds "$bench" limit "$files/first" "$second")" "$best_limit")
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
