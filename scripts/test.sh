#!/usr/bin/env bash
# Installs what is missing, builds everything (the benchmarks too, so that they
# keep compiling) and runs every test: the Qt Test suites through CTest on the
# offscreen platform, then the Debian package (scripts/package_check.sh: built,
# passed by lintian, unpacked and run; one test), then the three fuzz targets
# (the file reader, the drawing with the export, and the ipuz reader's round
# trip) over their seeds for a short while, sharing ZCROSSWORD_FUZZ_SECONDS
# (60 by default); each target counts as one test.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
jobs="$(nproc)"

cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$top/build-test" -j"$jobs"

export QT_QPA_PLATFORM=offscreen
status=0
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
(cd "$top/build-test" && ctest --output-on-failure -j"$jobs") | tee "$log" || status=1
total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
failed=$(sed -n 's/.* \([0-9]*\) tests failed out of .*/\1/p' "$log" | tail -n 1)
total=${total:-0}
failed=${failed:-0}
if [ "$total" = 0 ]; then
    status=1
fi

# The Debian package, built from the test build and checked unpacked (never
# installed); one test.
total=$((total + 1))
if ! "$top/scripts/package_check.sh" "$top/build-test"; then
    failed=$((failed + 1))
    status=1
fi

# Fuzz targets: a clang build with ASan and UBSan.
if [ -d "$top/fuzz" ] && [ -f "$top/fuzz/CMakeLists.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -DZCROSSWORD_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build "$top/build-fuzz" -j"$jobs"
    share=$(((${ZCROSSWORD_FUZZ_SECONDS:-60} + 2) / 3))
    for target in fuzz_load fuzz_draw fuzz_ipuz; do
        total=$((total + 1))
        if ! "$top/fuzz/run.sh" "$top/build-fuzz" "$share" "$target"; then
            failed=$((failed + 1))
            status=1
        fi
    done
fi

echo "summary: $((total - failed)) passed, $failed failed"
exit $status
