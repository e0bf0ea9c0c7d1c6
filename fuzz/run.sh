#!/usr/bin/env bash
# Builds every libFuzzer target (clang, coverage instrumentation, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz and runs each fuzz_* program for SECONDS seconds,
# starting from its seed corpus fuzz/corpus/<Name>/ (fuzz_TemplateFuzz -> Template) and its
# dictionary fuzz/dict/<Name>.dict when there is one. New inputs are kept in
# build/fuzz/corpus/<Name>/, findings in build/fuzz/artifacts/<Name>/, the fuzzers' output in
# build/fuzz/logs/. Prints executions and executions per second per target and the total;
# exits non-zero when any target found something.
#
#   fuzz/run.sh SECONDS
#   ZAVRIN_FUZZ_BUILD=DIR   build directory (default build/fuzz)
#   ZAVRIN_FUZZ_JOBS=N      parallel compile jobs
#   ZAVRIN_FUZZ_ARGS="..."  extra libFuzzer options for every target
set -euo pipefail

if [ $# -ne 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -eq 0 ]; then
  echo "usage: fuzz/run.sh SECONDS   (seconds per fuzz target, a whole number above 0)" >&2
  exit 2
fi
seconds=$1
cd "$(dirname "$0")/.."
build=${ZAVRIN_FUZZ_BUILD:-build/fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAVRIN_FUZZ=ON \
  -DZAVRIN_TESTS=OFF -DZAVRIN_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_all ${ZAVRIN_FUZZ_JOBS:+-j "$ZAVRIN_FUZZ_JOBS"}

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

shopt -s nullglob
binaries=("$build"/fuzz/fuzz_*)
if [ ${#binaries[@]} -eq 0 ]; then
  echo "no fuzz targets were built in $build/fuzz" >&2
  exit 1
fi

total_runs=0
total_seconds=0
failed=()
printf '%-24s %14s %10s %12s  %s\n' target executions seconds execs/s result
for binary in "${binaries[@]}"; do
  target=${binary##*/}
  name=${target#fuzz_}
  name=${name%Fuzz}
  work="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  log="$build/logs/$target.log"
  mkdir -p "$work" "$artifacts" "$build/logs"
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
        -artifact_prefix="$artifacts")
  [ -f "fuzz/dict/$name.dict" ] && args+=(-dict="fuzz/dict/$name.dict")
  # shellcheck disable=SC2206  # extra options are meant to split
  [ -n "${ZAVRIN_FUZZ_ARGS:-}" ] && args+=(${ZAVRIN_FUZZ_ARGS})
  corpora=("$work")
  [ -d "fuzz/corpus/$name" ] && corpora+=("fuzz/corpus/$name")

  started=$(date +%s)
  result=ok
  if ! "$binary" "${args[@]}" "${corpora[@]}" >"$log" 2>&1; then
    result="FOUND SOMETHING (see $log and $artifacts)"
    failed+=("$target")
  fi
  elapsed=$(($(date +%s) - started))
  [ "$elapsed" -gt 0 ] || elapsed=1
  runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  if [ -z "$runs" ]; then
    # No final statistics (the run stopped at a finding): the last progress line has the count.
    runs=$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$log" | tail -n 1)
  fi
  runs=${runs:-0}
  total_runs=$((total_runs + runs))
  total_seconds=$((total_seconds + elapsed))
  printf '%-24s %14d %10d %12d  %s\n' "$target" "$runs" "$elapsed" $((runs / elapsed)) "$result"
done
printf '%-24s %14d %10d %12d\n' total "$total_runs" "$total_seconds" $((total_runs / total_seconds))

if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]}" >&2
  exit 1
fi
