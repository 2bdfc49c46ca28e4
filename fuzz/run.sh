#!/usr/bin/env bash
# Runs the file-reader fuzz target over a copy of the seed corpus.
#   fuzz/run.sh <build-dir> <seconds> [extra libFuzzer options...]
# The seeds in fuzz/corpus stay as they are: new inputs go to a temporary
# corpus that is removed afterwards. A crashing input is kept as
# <build-dir>/fuzz/crash-* and the script exits non-zero.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 <build-dir> <seconds> [libFuzzer options...]" >&2
    exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
target="$build/fuzz/fuzz_load"
if [ ! -x "$target" ]; then
    echo "$target is missing: configure with CC=clang CXX=clang++ -DZCROSSWORD_FUZZ=ON and build" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$here"/corpus/* "$work/corpus/"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=16384 -timeout=10 \
    -artifact_prefix="$build/fuzz/" -print_final_stats=1 "$@" "$work/corpus"
