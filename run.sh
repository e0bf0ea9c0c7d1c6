#!/usr/bin/env bash
# Builds the Release game into build/release and starts it with the given arguments.
# Without a display and without options the game prints what can be done on such a machine and
# exits 5 (src/app/run/NoDisplay.h, the one place that decides it).
set -euo pipefail
cd "$(dirname "$0")"
./tools/packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAVRIN_TESTS=OFF >/dev/null
cmake --build build/release --target zavrin
exec build/release/zavrin "$@"
