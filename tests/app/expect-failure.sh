#!/bin/sh
# Runs a command once and passes only when it exits with CODE and its output (standard output and
# standard error together) has a line matching the basic regular expression PATTERN:
#   expect-failure.sh CODE PATTERN COMMAND [ARGS...]
# One run checks both, so a run that fails for another reason (or says the right words and then
# exits 0) can not pass.
set -u
code=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
got=$?
if [ "$got" -ne "$code" ]; then
  echo "FAIL: exit code $got, not $code"
  printf '%s\n' "$output" | tail -20
  exit 1
fi
if ! printf '%s\n' "$output" | grep -q -- "$pattern"; then
  echo "FAIL: no line matches '$pattern'"
  printf '%s\n' "$output" | tail -20
  exit 1
fi
