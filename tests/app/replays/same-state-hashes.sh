#!/bin/sh
# Runs a command and checks that the state-hash lines it prints are exactly those of another
# run's output (or of a file of expected lines): a replay must take the game through the same
# states. Usage: same-state-hashes.sh EXPECTED OUTPUT COMMAND [ARGUMENT...]
# The command's standard output goes to OUTPUT; its exit code must be 0.
set -u
if [ $# -lt 3 ]; then
  echo "usage: $0 EXPECTED OUTPUT COMMAND [ARGUMENT...]" >&2
  exit 2
fi
expected=$1
output=$2
shift 2
"$@" > "$output"
code=$?
if [ $code -ne 0 ]; then
  echo "the run exited with $code" >&2
  exit 1
fi
want=$(grep '^state-hash ' "$expected")
got=$(grep '^state-hash ' "$output")
if [ -z "$want" ]; then
  echo "no state-hash lines in $expected" >&2
  exit 1
fi
if [ "$want" != "$got" ]; then
  echo "the state hashes differ (expected < > got):" >&2
  printf '%s\n' "$want" > "$output.expected-hashes"
  printf '%s\n' "$got" > "$output.hashes"
  diff "$output.expected-hashes" "$output.hashes" >&2
  exit 1
fi
echo "$(printf '%s\n' "$got" | wc -l) state hashes are the same"
