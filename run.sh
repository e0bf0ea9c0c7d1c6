#!/usr/bin/env bash
# Builds the Release game into build/release and starts it with the given arguments.
#   ./run.sh --web [--port N]   builds the browser version into build/web and serves it
# Without a display and without options the program prints what can be done on such a machine and
# exits 5 (src/app/run/NoDisplay.h, the one place that decides it); tools/run-or-serve.sh then
# serves the browser version, so the game is played from the person's own browser.
set -euo pipefail
cd "$(dirname "$0")"

serve_web() {
  local port=8080
  while [ $# -gt 0 ]; do
    case "$1" in
      --port)
        if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -lt 1 ] || [ "$2" -gt 65535 ]; then
          echo "zavrin: --port needs a port number (1-65535)." >&2
          exit 2
        fi
        port="$2"
        shift 2
        ;;
      *)
        echo "zavrin: with --web only --port N is understood, not '$1'; the game's options go in the page address." >&2
        exit 2
        ;;
    esac
  done
  ./tools/packages.sh
  ./tools/web-build.sh
  exec ./tools/web-serve.sh "$port"
}

if [ "${1:-}" = "--web" ]; then
  shift
  serve_web "$@"
fi
./tools/packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAVRIN_TESTS=OFF >/dev/null
cmake --build build/release --target zavrin
exec ./tools/run-or-serve.sh build/release/zavrin "$@"
