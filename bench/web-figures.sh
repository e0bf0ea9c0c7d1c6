#!/usr/bin/env bash
# Figures of the browser build beside the desktop's, in one run on this machine:
#   - download size of the page, script, wasm and assets, raw and gzip-compressed (goal < 4 MB);
#   - page load to the first menu frame in headless Chromium (goal < 2 s);
#   - frames per second of the bot at 1280x720: headless Chromium on SwiftShader, and the desktop
#     window under Xvfb on llvmpipe.
# Usage: bench/web-figures.sh [FRAMES]   (frames of each bot bench, default 1800)
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-1800}"
./tools/packages.sh
./tools/web-build.sh >/dev/null
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --prefer-offline >/dev/null)
fi
node bench/web-figures.js build/web/site "$frames"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAVRIN_TESTS=OFF >/dev/null
cmake --build build/release --target zavrin >/dev/null
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
line="$(xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 build/release/zavrin --window 1280x720 \
  --bot --bench --frames "$frames" --settings "$settings/settings.json" 2>&1 | grep 'Bench:' || true)"
echo "Desktop (Xvfb, llvmpipe, 1280x720, the bot): ${line:-no Bench line (no window could be opened)}"
