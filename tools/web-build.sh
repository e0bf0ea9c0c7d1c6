#!/usr/bin/env bash
# Builds the browser version (emscripten, Release) into build/web; the static files a web server
# hosts end up in build/web/site. Incremental: a second run rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
# Emscripten's JS optimiser needs the acorn module of Debian's node-acorn, kept here.
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
fi
cmake --build build/web --target zavrin
