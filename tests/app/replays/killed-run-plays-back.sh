#!/bin/sh
# Records a bot run, kills it with SIGKILL once the bot steers in a game (so what is recorded
# does not depend on the machine's speed), then plays the cut recording back: it must keep every
# whole line, have no end line, and play back to a started game.
# Usage: killed-run-plays-back.sh PREFIX ZAVRIN
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 PREFIX ZAVRIN" >&2
  exit 2
fi
prefix=$1
zavrin=$2
rm -f "$prefix".replay "$prefix"-*.json "$prefix"-*.txt
"$zavrin" --headless --bot --settings "$prefix"-settings.json --record "$prefix".replay \
  > "$prefix"-recorded.txt 2>&1 &
pid=$!
# The bot steers within seconds of game time; a minute of wall time is a hung run.
tries=0
until grep -q '^[0-9]* stick ' "$prefix".replay 2>/dev/null; do
  tries=$((tries + 1))
  if [ $tries -gt 600 ] || ! kill -0 $pid 2>/dev/null; then
    kill -KILL $pid 2>/dev/null
    echo "the recorded run started no game" >&2
    exit 1
  fi
  sleep 0.1
done
kill -KILL $pid
wait $pid 2>/dev/null
if [ ! -s "$prefix".replay ]; then
  echo "no recording in $prefix.replay" >&2
  exit 1
fi
if grep -q '^end ' "$prefix".replay; then
  echo "a killed run's recording has an end line" >&2
  exit 1
fi
if ! "$zavrin" --headless --replay "$prefix".replay --settings "$prefix"-replay-settings.json \
  --summary "$prefix"-replayed.json > "$prefix"-replayed.txt 2>&1; then
  echo "the cut recording did not play back:" >&2
  cat "$prefix"-replayed.txt >&2
  exit 1
fi
if ! grep -q '"games": 1,' "$prefix"-replayed.json; then
  echo "the playback started no game" >&2
  exit 1
fi
echo "the killed run's $(wc -l < "$prefix".replay) lines play back to a started game"
