#!/usr/bin/env bash
# Builds the Debug configuration (AddressSanitizer + UndefinedBehaviorSanitizer) into
# build/debug and runs every test through CTest. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./tools/packages.sh
# The browser tests open the browser build with puppeteer-core (pinned in tests/web/package-lock.json).
./tools/web-build.sh
if [ ! -f tests/web/node_modules/.package-lock.json ] || [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --prefer-offline)
fi
export ZAVRIN_WEB_TESTS=required
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAVRIN_SANITIZE=ON >/dev/null
cmake --build build/debug
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/debug --output-on-failure -j "$(nproc)"
