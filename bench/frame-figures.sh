#!/bin/sh
# The speed and memory figures of a Release build, each with the machine's load beside it
# (uptime), since a shared machine makes wall-clock figures noisy:
#
#   window   frames per second of the window build held to two cores (taskset -c 0,1,
#            LP_NUM_THREADS=2), RUNS runs of bench/desktop-bench.sh FRAMES and their median;
#   work     what does not depend on the load: the scene's triangles and draw calls per frame,
#            and the CPU time of a drawn frame with the software rasteriser on the program's
#            own thread (LP_NUM_THREADS=0, one core): the CPU time of a FRAMES-frame run less
#            that of a 100-frame one, over the difference in frames;
#   crowd    bench_GameFrameBench: the default world, ten and a hundred times its creatures,
#            and crowded p50 / default p50 of the same run;
#   memory   resident memory and live heap of a ten-minute headless bot game, and with
#            SOAK=1 of a 1,000,000-frame soak (a few minutes).
#
#   bench/frame-figures.sh [window|work|crowd|memory|all] [BUILD_DIR]   (defaults: all, build/release)
#
# Environment: RUNS (3), FRAMES (600), BINARY (a program named zavrin to measure in the window and
# work figures, such as an older build for a before-and-after), SOAK (0).
set -eu
cd "$(dirname "$0")/.."
what=${1:-all}
build=${2:-build/release}
runs=${RUNS:-3}
frames=${FRAMES:-600}
binary=${BINARY:-$build/zavrin}
case $what in
  window|work|crowd|memory|all) ;;
  *) echo "frame-figures: say window, work, crowd, memory or all, not '$what'" >&2; exit 2 ;;
esac
for n in "$runs" "$frames"; do
  case $n in
    ''|*[!0-9]*) echo "frame-figures: RUNS and FRAMES are whole numbers, not '$n'" >&2; exit 2 ;;
  esac
done
if [ ! -x "$build/zavrin" ] || [ ! -x "$build/bench/bench_GameFrameBench" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target zavrin bench_GameFrameBench
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

load() { echo "  load: $(uptime | sed 's/.*load average: //')"; }

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# CPU seconds (user + system) of a window run of $1 frames, rasteriser on the program's thread.
cpu_seconds() {
  xvfb-run -a -s '-screen 0 1280x720x24' env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy \
    /usr/bin/time -f "%U %S" -o "$scratch/time" taskset -c "${CPU:-0}" "$binary" --window 1280x720 --bot --bench \
    --frames "$1" --seed 1 --settings "$scratch/cpu-settings.json" >"$scratch/cpu-log" 2>&1
  rm -f "$scratch/cpu-settings.json"
  awk '{ print $1 + $2 }' "$scratch/time"
}

# One run of each repeated figure: its line, and the figure added to $scratch/figures.
window_run() {
  line=$(taskset -c 0,1 env LP_NUM_THREADS=2 bench/desktop-bench.sh "$frames" "$(dirname "$binary")" | grep '^Bench: ')
  echo "  $line"
  echo "$line" | sed 's/.*s, \([0-9.]*\) frames per second.*/\1/' >>"$scratch/figures"
}
work_run() {
  short=$(cpu_seconds 100)
  long=$(cpu_seconds "$frames")
  ms=$(awk -v a="$short" -v b="$long" -v n="$frames" 'BEGIN { printf "%.2f", (b - a) * 1000 / (n - 100) }')
  echo "  $ms ms a frame"
  echo "$ms" >>"$scratch/figures"
}

# Runs $1 RUNS times with the load before each run and after the last, then the median (unit $2).
repeated() {
  : >"$scratch/figures"
  i=0
  while [ "$i" -lt "$runs" ]; do
    load
    "$1"
    i=$((i + 1))
  done
  load
  echo "  median: $(median <"$scratch/figures") $2"
}

if [ "$what" = window ] || [ "$what" = all ]; then
  echo "window: $binary, $frames frames at 1280x720 on two cores, $runs runs"
  repeated window_run "frames per second"
fi

if [ "$what" = work ] || [ "$what" = all ]; then
  echo "work: $binary, CPU time of a drawn frame with the rasteriser on one thread ($runs pairs of runs)"
  repeated work_run "ms a frame"
  grep -o 'draw calls per frame.*' "$scratch/cpu-log" | sed 's/^/  /'
fi

if [ "$what" = crowd ] || [ "$what" = all ]; then
  echo "crowd: bench_GameFrameBench (the world's step only)"
  load
  "$build/bench/bench_GameFrameBench" --benchmark_format=json >"$scratch/crowd.json" 2>/dev/null
  load
  # One benchmark object a run: its name and counters.
  tr -d '\n' <"$scratch/crowd.json" | sed 's/},/}\n/g' | grep '"name": "BM_PlayFrame' |
    sed 's/.*"name": "BM_PlayFrame\/\([0-9]*\)[^"]*".*/\1 &/' >"$scratch/runs"
  field() { grep "^$1 " "$scratch/runs" | sed "s/.*\"$2\": \([0-9.e+-]*\).*/\1/" | awk '{ printf "%.1f", $1 }'; }
  for factor in 1 10 100; do
    echo "  x$factor: entities $(field "$factor" entities), p50 $(field "$factor" p50_us) us, p99 $(field "$factor" p99_us) us," \
      "crowded p50 $(field "$factor" crowded_p50_us) us, crowded p99 $(field "$factor" crowded_p99_us) us" \
      "over $(field "$factor" crowded_frames) frames"
  done
  base=$(field 1 p50_us)
  for factor in 10 100; do
    echo "  crowded p50 x$factor / default p50: $(awk -v a="$(field "$factor" crowded_p50_us)" -v b="$base" 'BEGIN { printf "%.1f", a / b }')"
  done
fi

if [ "$what" = memory ] || [ "$what" = all ]; then
  echo "memory: a ten-minute headless bot game (36,000 frames)"
  load
  "$build/zavrin" --headless --bot --seconds 600 --memory-every 6000 --settings "$scratch/memory-settings.json" \
    --log "$scratch/memory.log" >/dev/null 2>&1
  grep 'Memory at frame' "$scratch/memory.log" | sed 's/^\[info\] /  /'
  if [ "${SOAK:-0}" = 1 ]; then
    echo "memory: a 1,000,000-frame soak (the bot back to the menu every second game)"
    load
    "$build/zavrin" --headless --bot --bot-return-every 2 --frames 1000000 --memory-every 100000 \
      --settings "$scratch/soak-settings.json" --log "$scratch/soak.log" >/dev/null 2>&1
    grep 'Memory at frame' "$scratch/soak.log" | sed 's/^\[info\] /  /'
    echo "  peak live heap: $(grep -o 'live heap [0-9]*' "$scratch/soak.log" | awk '{ print $3 }' | sort -n | tail -1) kB"
    load
  fi
fi
