#!/bin/sh
# Frames per second and draw calls of the window build: the Release program under a virtual X
# server with software OpenGL at 1280x720, the bot playing the default world, every frame drawn
# as fast as the machine goes (--bench runs in lock step: one game step a frame).
#
#   bench/desktop-bench.sh [FRAMES] [BUILD_DIR]     (defaults: 1200, build/release)
#
# Builds the program into BUILD_DIR when it is not there. Prints the program's bench line:
# frames per second, mean and max frame time (steps and drawing), draw calls per frame (mean
# and max, scene and UI).
set -eu
cd "$(dirname "$0")/.."
frames=${1:-1200}
build=${2:-build/release}
case $frames in
  ''|*[!0-9]*) echo "desktop-bench: FRAMES must be a whole number, not '$frames'" >&2; exit 2 ;;
esac
if [ ! -x "$build/zavrin" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target zavrin
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "desktop-bench: xvfb-run is not installed (Debian package xvfb)" >&2
  exit 2
fi
# A settings file of its own, so the player's settings are neither read nor changed.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
xvfb-run -a -s '-screen 0 1280x720x24' env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  "$build/zavrin" --window 1280x720 --bot --bench --frames "$frames" --seed 1 \
  --settings "$scratch/settings.json" >"$scratch/log" 2>&1 || {
  cat "$scratch/log" >&2
  echo "desktop-bench: the run failed" >&2
  exit 1
}
grep -E '^\[info\] (Window |Desktop: |Bench: )' "$scratch/log" | sed 's/^\[info\] //'
