#!/usr/bin/env bash
# Runs PROGRAM with the arguments. A start without a display and with nothing to do headless
# (the program then prints what can be done and exits 5, src/app/run/NoDisplay.h) serves the
# browser version instead, so the game is played from the person's own browser.
# Usage: tools/run-or-serve.sh PROGRAM [ARGS...]   (ZAVRIN_WEB_PORT: the port, default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$1"
shift
code=0
"$program" "$@" || code=$?
if [ "$code" -eq 5 ] && [ $# -eq 0 ]; then
  echo "zavrin: serving the browser version instead."
  ./tools/web-build.sh
  exec ./tools/web-serve.sh "${ZAVRIN_WEB_PORT:-8080}"
fi
exit "$code"
