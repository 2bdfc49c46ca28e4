#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments are
# passed on to the program (a crossword file to open). The program is also
# registered with the user's desktop (menu entry, ".mcr" and ".crw" files
# opened by a double click), pointing at the executable built here.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release \
      -DZCROSSWORD_TESTS=OFF -DZCROSSWORD_BENCHMARKS=OFF > /dev/null
cmake --build "$top/build" -j"$(nproc)"
"$top/desktop/install.sh" "$top/build/app/zcrossword" || true
exec "$top/build/app/zcrossword" "$@"
