#!/usr/bin/env bash
# Builds every libFuzzer target (clang, coverage instrumentation, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz and runs each fuzz_* program for SECONDS seconds,
# starting from its seed corpus fuzz/corpus/<Name>/ (fuzz_TemplateFuzz -> Template) and its
# dictionary fuzz/dict/<Name>.dict when there is one. New inputs are kept in
# build/fuzz/corpus/<Name>/, findings in build/fuzz/artifacts/<Name>/, the fuzzers' output in
# build/fuzz/logs/. Prints per target the executions, seconds, executions per second, the
# coverage (edges) and the corpus size at the end, then the total; exits non-zero when any
# target found something. A finding worth keeping goes to fuzz/regressions/<Name>/, which the
# normal test build replays.
#
#   fuzz/run.sh SECONDS [TARGET...]   TARGET: Template or fuzz_TemplateFuzz; default every one
#   ZAVRIN_FUZZ_BUILD=DIR      build directory (default build/fuzz)
#   ZAVRIN_FUZZ_JOBS=N         parallel compile jobs
#   ZAVRIN_FUZZ_PARALLEL=N     targets fuzzed at the same time (default 1); each takes one core
#   ZAVRIN_FUZZ_ARGS="..."     extra libFuzzer options for every target
set -euo pipefail

usage() {
  echo "usage: fuzz/run.sh SECONDS [TARGET...]   (seconds per fuzz target, a whole number above 0)" >&2
  exit 2
}
[ $# -ge 1 ] && [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -gt 0 ] || usage
seconds=$1
shift
parallel=${ZAVRIN_FUZZ_PARALLEL:-1}
if ! [[ "$parallel" =~ ^[0-9]+$ ]] || [ "$parallel" -eq 0 ]; then
  echo "fuzz/run.sh: ZAVRIN_FUZZ_PARALLEL must be a whole number above 0, not '$parallel'" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
build=${ZAVRIN_FUZZ_BUILD:-build/fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAVRIN_FUZZ=ON \
  -DZAVRIN_TESTS=OFF -DZAVRIN_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_all ${ZAVRIN_FUZZ_JOBS:+-j "$ZAVRIN_FUZZ_JOBS"}

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

shopt -s nullglob
binaries=()
if [ $# -eq 0 ]; then
  binaries=("$build"/fuzz/fuzz_*)
else
  for wanted in "$@"; do
    wanted=${wanted#fuzz_}
    wanted=${wanted%Fuzz}
    if [ ! -x "$build/fuzz/fuzz_${wanted}Fuzz" ]; then
      echo "fuzz/run.sh: no fuzz target '$wanted' in $build/fuzz" >&2
      exit 2
    fi
    binaries+=("$build/fuzz/fuzz_${wanted}Fuzz")
  done
fi
if [ ${#binaries[@]} -eq 0 ]; then
  echo "no fuzz targets were built in $build/fuzz" >&2
  exit 1
fi

# One folder of rows per run, so that two runs over different targets may share the build.
mkdir -p "$build/logs"
results=$(mktemp -d "$build/results.XXXXXX")
trap 'rm -rf "$results"' EXIT

# Fuzzes one target and leaves its row (runs, seconds, coverage, corpus, result) in $results.
fuzz_one() {
  local binary=$1 target name work artifacts log started result elapsed runs done_line cov corpus
  target=${binary##*/}
  name=${target#fuzz_}
  name=${name%Fuzz}
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  log="$build/logs/$target.log"
  mkdir -p "$work" "$artifacts"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
              -artifact_prefix="$artifacts")
  [ -f "fuzz/dict/$name.dict" ] && args+=(-dict="fuzz/dict/$name.dict")
  # shellcheck disable=SC2206  # extra options are meant to split
  [ -n "${ZAVRIN_FUZZ_ARGS:-}" ] && args+=(${ZAVRIN_FUZZ_ARGS})
  local corpora=("$work")
  [ -d "fuzz/corpus/$name" ] && corpora+=("fuzz/corpus/$name")

  started=$(date +%s)
  result=ok
  if ! "$binary" "${args[@]}" "${corpora[@]}" >"$log" 2>&1; then
    result="FOUND SOMETHING (see $log and $artifacts)"
  fi
  elapsed=$(($(date +%s) - started))
  [ "$elapsed" -gt 0 ] || elapsed=1
  runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  if [ -z "$runs" ]; then
    # No final statistics (the run stopped at a finding): the last progress line has the count.
    runs=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
  fi
  # The last progress line: "#N  DONE  cov: C ft: F corp: K/SIZE ...".
  done_line=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  corpus=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$done_line")
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$target" "${runs:-0}" "$elapsed" "${cov:--}" "${corpus:--}" "$result" \
    >"$results/$target.row"
}

echo "fuzzing ${#binaries[@]} targets for ${seconds} s each, $parallel at a time"
wall_started=$(date +%s)
running=0
for binary in "${binaries[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$binary" &
  running=$((running + 1))
done
wait

total_runs=0
total_seconds=0
failed=()
printf '%-24s %14s %10s %12s %8s %8s  %s\n' target executions seconds execs/s cov corpus result
for binary in "${binaries[@]}"; do
  target=${binary##*/}
  row="$results/$target.row"
  if [ ! -f "$row" ]; then
    printf '%-24s %14s %10s %12s %8s %8s  %s\n' "$target" - - - - - "did not report"
    failed+=("$target")
    continue
  fi
  IFS=$'\t' read -r _ runs elapsed cov corpus result <"$row"
  total_runs=$((total_runs + runs))
  total_seconds=$((total_seconds + elapsed))
  [ "$result" = ok ] || failed+=("$target")
  printf '%-24s %14d %10d %12d %8s %8s  %s\n' "$target" "$runs" "$elapsed" $((runs / elapsed)) "$cov" "$corpus" \
    "$result"
done
[ "$total_seconds" -gt 0 ] || total_seconds=1
# Seconds summed over the targets: with several at once the wall clock is shorter.
printf '%-24s %14d %10d %12d\n' total "$total_runs" "$total_seconds" $((total_runs / total_seconds))
echo "wall clock: $(($(date +%s) - wall_started)) s"

if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]}" >&2
  exit 1
fi
