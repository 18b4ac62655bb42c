# The set-up the bench scripts share, sourced by them after `set -euo pipefail`:
#
#   source "$(dirname "$0")/lib/setup.sh" TARGET DEFAULT_RUNS "$@"
#
# Reads the size in mebibytes from the script's first argument (default 1024) into `mib` and
# `bytes`; builds the bench TARGET in the optimised build and names it `bench`; sets `repo`, `build`,
# `runs` (DUBLOREX_BENCH_RUNS or DEFAULT_RUNS), `out` (a temporary file for a tool's output) and
# `files` (DUBLOREX_BENCH_DIR, or a temporary folder). Temporary paths are in `scratch` and removed
# at exit; a script adds its own to it.

bench_target=$1
runs=${DUBLOREX_BENCH_RUNS:-$2}
shift 2
mib=${1:-1024}
if ! [[ $mib =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [MiB]" >&2
    exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${DUBLOREX_BENCH_BUILD:-$repo/build-bench}
out=$(mktemp)
scratch=("$out")
trap 'rm -rf "${scratch[@]}"' EXIT
if [[ -n ${DUBLOREX_BENCH_DIR:-} ]]; then
    files=$DUBLOREX_BENCH_DIR
else
    files=$(mktemp -d)
    scratch+=("$files")
fi

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUBLOREX_TESTS=OFF >/dev/null
cmake --build "$build" --target "$bench_target" >/dev/null
bench=$build/bench/$bench_target

mkdir -p "$files"
bytes=$((mib * 1024 * 1024))

# Whether every FILE exists and holds BYTES bytes: large files of an earlier run are used again.
all_of_size() {
    local size=$1 file
    shift
    for file in "$@"; do
        [[ $(stat -c %s "$file" 2>/dev/null || echo 0) == "$size" ]] || return 1
    done
}
# The value of the line "NAME: value" in $out.
field() { awk -v name="$1:" '$1 == name { print $2 }' "$out"; }
# The lesser of two numbers of seconds; the first when the second is empty.
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }
