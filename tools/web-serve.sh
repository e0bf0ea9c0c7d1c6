#!/usr/bin/env bash
# Serves the browser build (build/web/site) on 127.0.0.1 and says where to open it.
# Usage: tools/web-serve.sh [PORT]   (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
site=build/web/site
if [ ! -f "$site/zavrin.wasm" ]; then
  echo "zavrin: no browser build in $site: run ./run.sh --web" >&2
  exit 1
fi
echo "Zavrin in the browser: open http://127.0.0.1:$port/ (Ctrl+C stops the server)"
echo "On a remote machine, forward the port to your own first, e.g. ssh -L $port:127.0.0.1:$port <this machine>,"
echo "then open the same address in your browser. Options go in the address: http://127.0.0.1:$port/?seed=3&bot=1"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
