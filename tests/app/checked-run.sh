#!/bin/sh
# Runs the game once as a long test does and fails on any sign of a fault:
#   checked-run.sh ZAVRIN OUT NAME [--allow REGEX] [--expect REGEX]... -- GAME-OPTIONS...
# The run gets a fresh settings file OUT/NAME-settings.json, its log in OUT/NAME.log and its
# summary in OUT/NAME.json. It fails when the exit code is not 0, when the log has an error
# line (other than those matching the --allow pattern), when a sanitizer reported anything,
# or when the summary or the log lacks a line matching an --expect pattern.
set -u
zavrin=$1 out=$2 name=$3
shift 3
allow='^$'
expects=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case $1 in
    --allow) allow=$2; shift 2 ;;
    --expect) expects="$expects
$2"; shift 2 ;;
    *) echo "checked-run.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] && shift
mkdir -p "$out"
log=$out/$name.log summary=$out/$name.json stderr=$out/$name.stderr
rm -f "$out/$name-settings.json" "$log" "$summary" "$stderr"
"$zavrin" --headless --settings "$out/$name-settings.json" --log "$log" --summary "$summary" "$@" 2>"$stderr"
code=$?
failed=0
if [ "$code" -ne 0 ]; then
  echo "FAIL: exit code $code"
  failed=1
fi
if grep -E '^\[error\]' "$log" | grep -Ev "$allow" >"$out/$name.errors"; [ -s "$out/$name.errors" ]; then
  echo "FAIL: error lines in the log:"
  head -20 "$out/$name.errors"
  failed=1
fi
if grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$stderr" >/dev/null; then
  echo "FAIL: sanitizer report:"
  grep -E -A12 'ERROR: |runtime error:' "$stderr" | head -40
  failed=1
fi
echo "$expects" | while IFS= read -r pattern; do
  [ -z "$pattern" ] && continue
  if ! grep -Eq -- "$pattern" "$summary" "$log" 2>/dev/null; then
    echo "FAIL: nothing matches '$pattern' in the summary or the log"
    echo 1 >"$out/$name.missing"
  fi
done
[ -f "$out/$name.missing" ] && { rm -f "$out/$name.missing"; failed=1; }
[ "$failed" -eq 0 ] && grep -E '"(frames|games|gameOvers|revives|returnsToMenu)"' "$summary"
exit $failed
