#!/usr/bin/env bash
# Times CompareFiles side by side with GNU cmp and diff and with the machine's limit on two pairs of
# cached files of MIB mebibytes (default 1024): identical files, and files that differ in their first
# byte. The limit is the quickest of a few plain ways of reading both files whole and comparing them
# with memcmp (page-aligned blocks of 64 KiB, 256 KiB and 1 MiB; mmap), each checked for the right
# result; limit_way names it. Best of several runs each; prints "name: value" lines. The ratios are
# cmp_s and diff_s over dublorex_s (above 1: CompareFiles is quicker) and dublorex_s over limit_s.
#
#   bench/compare.sh [MIB]
#
# Environment: DUBLOREX_BENCH_DIR (a folder where the files are kept and reused by later runs while
# their size fits; without it they go to a temporary folder removed at the end), DUBLOREX_BENCH_BUILD
# (the optimised build used), DUBLOREX_BENCH_RUNS (runs per tool, default 5).
set -euo pipefail

source "$(dirname "$0")/lib/setup.sh" compare_bench 5 "$@"

if ! all_of_size "$bytes" "$files/first" "$files/differs"; then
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
expect_result() {
    if [[ $(field result) != "$2" ]]; then
        echo "compare.sh: $1 gave result '$(field result)', not $2" >&2
        exit 1
    fi
}

# The plain ways of reading both files that the limit is the best of.
mapfile -t ways < <("$bench" limit-ways)

measure() {
    local name=$1 second=$2 expected=$3
    local best_dublorex="" best_cmp="" best_diff="" rss=0 time way
    local -A best_way=()
    for ((run = 0; run < runs; run++)); do
        time=$(seconds "$bench" dublorex "$files/first" "$second")
        expect_result CompareFiles "$expected"
        best_dublorex=$(least "$time" "$best_dublorex")
        rss=$(( $(field peak_rss_kib) > rss ? $(field peak_rss_kib) : rss ))
        best_cmp=$(least "$(seconds cmp -s "$files/first" "$second")" "$best_cmp")
        best_diff=$(least "$(seconds diff -q "$files/first" "$second")" "$best_diff")
        for way in "${ways[@]}"; do
            time=$(seconds "$bench" limit "$way" "$files/first" "$second")
            expect_result "reading both files by $way" "$expected"
            best_way[$way]=$(least "$time" "${best_way[$way]:-}")
        done
    done
    local limit="" limit_way=""
    for way in "${ways[@]}"; do
        if [[ $(least "${best_way[$way]}" "$limit") != "$limit" ]]; then
            limit=${best_way[$way]}
            limit_way=$way
        fi
    done
    echo "case: $name"
    echo "dublorex_s: $best_dublorex"
    echo "cmp_s: $best_cmp"
    echo "diff_s: $best_diff"
    for way in "${ways[@]}"; do
        echo "limit_${way//-/_}_s: ${best_way[$way]}"
    done
    echo "limit_s: $limit"
    echo "limit_way: $limit_way"
    awk -v d="$best_dublorex" -v c="$best_cmp" -v f="$best_diff" -v l="$limit" \
        'BEGIN { printf "ratio_vs_cmp: %.2f\nratio_vs_diff: %.2f\nratio_vs_limit: %.2f\n", c / d, f / d, d / l }'
    echo "peak_rss_kib: $rss"
}

measure identical "$files/same" 0
measure first-byte-differs "$files/differs" 1
