#!/usr/bin/env bash
# Installs what is missing, builds everything (the benchmarks too, so that they
# keep compiling) and runs every test: the Qt Test suites through CTest on the
# offscreen platform, then the file-reader fuzz target over its seed corpus for
# a short while (ZCROSSWORD_FUZZ_SECONDS, 60 by default).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
jobs="$(nproc)"

cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$top/build-test" -j"$jobs"

export QT_QPA_PLATFORM=offscreen
status=0
(cd "$top/build-test" && ctest --output-on-failure -j"$jobs") || status=1

# Fuzz target: a clang build with ASan and UBSan.
if [ -d "$top/fuzz" ] && [ -f "$top/fuzz/CMakeLists.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -DZCROSSWORD_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build "$top/build-fuzz" -j"$jobs"
    "$top/fuzz/run.sh" "$top/build-fuzz" "${ZCROSSWORD_FUZZ_SECONDS:-60}" || status=1
fi

exit $status
