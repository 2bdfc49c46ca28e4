#!/usr/bin/env bash
# Start-up figures of the program against a bare Qt Widgets window (an empty
# QMainWindow of the same client size), measured in the same run and the same
# way: the time from process start to the first painted main window, and the
# resident memory at that moment (VmRSS, and its peak VmHWM).
#
# Both programs run unchanged under Xvfb on the xcb platform. A generic Qt
# plugin (startup_probe.cpp), loaded into both through QT_QPA_GENERIC_PLUGINS,
# lets the first paint reach the screen, prints the wall clock, the memory and
# the processor time used, and ends the process. The start is the wall clock
# read by the shell just before it execs the program, so the time includes
# loading the program and its libraries. The processor time (user + system)
# is the steadier figure on a busy machine.
#
# Usage: bench/startup.sh [runs]       (10 runs of each by default)
# Environment: BUILD_DIR (default build-startup in the repository),
#              DISPLAY_NUMBER (default 97).
set -euo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build-startup}
runs=${1:-10}
display=${DISPLAY_NUMBER:-97}

for tool in cmake Xvfb awk; do
    command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing" >&2; exit 1; }
done

echo "Building (Release) in $build" >&2
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZCROSSWORD_TESTS=OFF \
    -DZCROSSWORD_BENCHMARKS=ON -DZCROSSWORD_APP=ON >/dev/null
cmake --build "$build" --target zcrossword bare_window startup_probe -j2 >/dev/null

programs=("$build/bench/bare_window" "$build/app/zcrossword")
names=(bare zcrossword)

if [ -e "/tmp/.X$display-lock" ]; then
    echo "startup.sh: display :$display is taken; choose another with DISPLAY_NUMBER" >&2
    exit 1
fi
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done
[ -S "/tmp/.X11-unix/X$display" ] || { echo "startup.sh: Xvfb :$display did not start" >&2; exit 1; }

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
export QT_PLUGIN_PATH="$build/bench/plugins" QT_QPA_GENERIC_PLUGINS=startupprobe
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE SESSION_MANAGER

# One run: "<milliseconds> <VmRSS kB> <VmHWM kB> <processor milliseconds>".
measure() {
    local output start probe
    output=$(cd /tmp && timeout 30 bash -c 'echo "$EPOCHREALTIME"; exec "$0"' "$1" 2>/dev/null) || true
    start=$(sed -n 1p <<<"$output")
    probe=$(grep '^startup-probe ' <<<"$output" || true)
    [ -n "$probe" ] || { echo "startup.sh: no figures from $1" >&2; exit 1; }
    awk -v start="$start" \
        '{ printf "%.1f %d %d %.1f\n", ($2 - start * 1000000) / 1000, $3, $4, $5 / 1000 }' \
        <<<"$probe"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

results=$(mktemp)
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$results"' EXIT

# One warm-up run each (font and page caches), then the runs alternated so
# that both programs meet the same machine.
for p in 0 1; do
    measure "${programs[$p]}" >/dev/null
done
for _ in $(seq "$runs"); do
    for p in 0 1; do
        line=$(measure "${programs[$p]}")
        echo "${names[$p]} $line" >>"$results"
    done
done

printf '%-12s %10s %10s %10s %10s   (medians of %d runs)\n' \
    program "time ms" "VmRSS kB" "VmHWM kB" "cpu ms" "$runs"
declare -A figure
for name in "${names[@]}"; do
    for column in 2 3 4 5; do
        figure[$name,$column]=$(awk -v n="$name" -v c="$column" '$1 == n { print $c }' "$results" | median)
    done
    printf '%-12s %10s %10s %10s %10s\n' "$name" \
        "${figure[$name,2]}" "${figure[$name,3]}" "${figure[$name,4]}" "${figure[$name,5]}"
done
printf '%-12s' ratio
for column in 2 3 4 5; do
    awk -v a="${figure[bare,$column]}" -v b="${figure[zcrossword,$column]}" \
        'BEGIN { printf " %10.2f", b / a }'
done
echo "   (zcrossword / bare)"
echo "All runs (program, time ms, VmRSS kB, VmHWM kB, cpu ms):"
cat "$results"
