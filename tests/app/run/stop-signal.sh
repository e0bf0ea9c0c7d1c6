#!/bin/sh
# A run that a signal ends ends as its frame limit would: the frame finishes, the settings are
# saved, the summary and the recording's end line are written, and the exit code is 0.
# Usage: stop-signal.sh ZAVRIN OUT_FOLDER SIGNAL [FRONT-END OPTIONS...] (default: --headless)
set -u
zavrin=$1 out=$2 signal=$3
shift 3
[ $# -gt 0 ] || set -- --headless
rm -rf "$out" && mkdir -p "$out" || exit 1
"$zavrin" "$@" --bot --settings "$out/settings.json" --summary "$out/summary.json" \
  --record "$out/run.replay" --log "$out/run.log" > /dev/null 2>&1 &
pid=$!
# Until the bot is in a game: the play has saved something by then.
for _ in $(seq 1 600); do
  grep -q 'Setting.PlayerLevel' "$out/settings.json" 2> /dev/null && break
  sleep 0.1
done
kill -"$signal" "$pid"
wait "$pid"
code=$?
fail() { echo "stop-signal.sh ($signal): $*" >&2; exit 1; }
[ "$code" -eq 0 ] || fail "exit code $code, not 0"
grep -q '"frames": [1-9]' "$out/summary.json" || fail "no summary"
frames=$(sed -n 's/^ *"frames": \([0-9]*\),$/\1/p' "$out/summary.json")
grep -q "^end $frames\$" "$out/run.replay" || fail "the recording does not end at frame $frames"
grep -q "^\[info\] SIG$signal ended the run at frame $frames\.\$" "$out/run.log" || fail "no line for the signal"
grep -q '"Setting.PlayerLevel"' "$out/settings.json" || fail "no settings"
echo "stop-signal.sh ($signal): ended at frame $frames"
