#!/usr/bin/env bash
# Runs the fuzz targets over copies of their seeds.
#   fuzz/run.sh <build-dir> <seconds> [target] [extra libFuzzer options...]
# Target is fuzz_load (the file reader, inputs up to 16 KB), fuzz_draw (the
# drawing, the bitmap export and giving up, inputs up to the largest file of
# 524,288 bytes) or fuzz_ipuz (the ipuz reader's round trip, inputs up to
# 16 KB, seeds in fuzz/corpus_ipuz, tokens from fuzz/ipuz.dict). Without one,
# all run one after the other and share the seconds. The seeds stay as they
# are: new inputs go to a temporary corpus that is removed afterwards;
# fuzz_draw also gets the two largest files, made by make_corpus.py. A crashing input is kept as
# <build-dir>/fuzz/<target>-crash-* and the script exits non-zero.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 <build-dir> <seconds> [fuzz_load|fuzz_draw|fuzz_ipuz] [libFuzzer options...]" >&2
    exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    targets=("$1")
    shift
else
    targets=(fuzz_load fuzz_draw fuzz_ipuz)
fi
share=$((seconds / ${#targets[@]}))
if [ "$share" -lt 1 ]; then
    share=1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for target in "${targets[@]}"; do
    seeds="$here/corpus"
    options=()
    case "$target" in
    fuzz_load) maxLength=16384 ;;
    fuzz_draw) maxLength=524288 ;;
    fuzz_ipuz)
        maxLength=16384
        seeds="$here/corpus_ipuz"
        options=(-dict="$here/ipuz.dict")
        ;;
    *)
        echo "unknown fuzz target: $target" >&2
        exit 2
        ;;
    esac
    binary="$build/fuzz/$target"
    if [ ! -x "$binary" ]; then
        echo "$binary is missing: configure with CC=clang CXX=clang++ -DZCROSSWORD_FUZZ=ON and build" >&2
        exit 2
    fi
    corpus="$work/$target"
    mkdir "$corpus"
    cp "$seeds"/* "$corpus/"
    if [ "$target" = fuzz_draw ]; then
        python3 "$here/make_corpus.py" --large "$corpus"
    fi
    echo "== $target: $share s"
    if ! "$binary" -max_total_time="$share" -rss_limit_mb=2048 -max_len="$maxLength" -timeout=10 \
        -artifact_prefix="$build/fuzz/$target-" -print_final_stats=1 ${options[@]+"${options[@]}"} \
        "$@" "$corpus"; then
        status=1
    fi
done
exit $status
