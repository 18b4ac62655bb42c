#!/usr/bin/env bash
# Times the program from its start to the verdict on the headless display, side by side with
# CompareFiles alone, in one run:
#   - two identical cached files of MIB mebibytes (default 1024): overhead_ratio, the whole program
#     over the comparison alone (goal: at most 1.15); the same with a first name that starts with
#     'a', which gives ten times as many progress points (overhead_ratio_a);
#   - two small identical files: small_ms, from the start of the process to the verdict drawn
#     (goal: under 50 ms);
#   - the peak resident memory of the whole program on the large pair (peak_rss_kib), the most
#     that any of its runs took;
#   - the large pair and the small one again with the window drawn at scale 2, as on a screen of
#     twice the density (program_at_2_s, overhead_ratio_at_2, small_at_2_ms, peak_rss_at_2_kib):
#     the progress bar and the screens at twice as many pixels each way must not slow the
#     comparison.
# Best of several runs each, every run a process of its own; prints "name: value" lines.
#
#   bench/program.sh [MIB]
#
# Environment: DUBLOREX_BENCH_DIR (a folder where the large files are kept and reused while their
# size fits; otherwise a temporary folder), DUBLOREX_BENCH_BUILD (the optimised build used),
# DUBLOREX_BENCH_RUNS (runs per case, default 3; the small case runs ten times as often).
set -euo pipefail

source "$(dirname "$0")/lib/setup.sh" program_bench 3 "$@"
small=$(mktemp -d)
scratch+=("$small")

if ! all_of_size "$bytes" "$files/first" "$files/same"; then
    head -c "$bytes" /dev/urandom >"$files/first"
    cp "$files/first" "$files/same"
fi
# The same files under names that start with 'a'.
ln -f "$files/first" "$files/afirst"
ln -f "$files/same" "$files/asame"
# Into the page cache, so that both runs read from memory.
cat "$files/first" "$files/same" >/dev/null
printf 'A few bytes to compare.\n' >"$small/one"
cp "$small/one" "$small/two"

# The least of the seconds that `runs` runs of the bench in `folder` report; the most resident
# memory that they took goes to the file $rss.
rss=$(mktemp)
scratch+=("$rss")
best() {
    local count=$1 folder=$2 best="" time peak=0
    shift 2
    for ((run = 0; run < count; run++)); do
        (cd "$folder" && "$bench" "$@") >"$out"
        if [[ $(field result) != 0 ]]; then
            echo "program.sh: $* gave result '$(field result)', not identical" >&2
            exit 1
        fi
        time=$(field seconds)
        best=$(least "$time" "$best")
        peak=$(( $(field peak_rss_kib) > peak ? $(field peak_rss_kib) : peak ))
    done
    echo "$peak" >"$rss"
    echo "$best"
}

compare_s=$(best "$runs" "$files" compare first same)
window_s=$(best "$runs" "$files" window first same)
window_rss_kib=$(<"$rss")
compare_a_s=$(best "$runs" "$files" compare afirst asame)
window_a_s=$(best "$runs" "$files" window afirst asame)
small_s=$(best $((runs * 10)) "$small" window one two)
window_2_s=$(best "$runs" "$files" window first same 2)
window_2_rss_kib=$(<"$rss")
small_2_s=$(best $((runs * 10)) "$small" window one two 2)

echo "size_mib: $mib"
echo "progress_points: $(((bytes + 1) / 20000))"
echo "compare_s: $compare_s"
echo "program_s: $window_s"
awk -v w="$window_s" -v c="$compare_s" 'BEGIN { printf "overhead_ratio: %.3f\n", w / c }'
echo "progress_points_a: $(((bytes + 1) / 2000))"
echo "compare_a_s: $compare_a_s"
echo "program_a_s: $window_a_s"
awk -v w="$window_a_s" -v c="$compare_a_s" 'BEGIN { printf "overhead_ratio_a: %.3f\n", w / c }'
awk -v s="$small_s" 'BEGIN { printf "small_ms: %.1f\n", s * 1000 }'
echo "peak_rss_kib: $window_rss_kib"
echo "program_at_2_s: $window_2_s"
awk -v w="$window_2_s" -v c="$compare_s" 'BEGIN { printf "overhead_ratio_at_2: %.3f\n", w / c }'
awk -v s="$small_2_s" 'BEGIN { printf "small_at_2_ms: %.1f\n", s * 1000 }'
echo "peak_rss_at_2_kib: $window_2_rss_kib"
