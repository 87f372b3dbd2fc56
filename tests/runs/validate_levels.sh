#!/usr/bin/env bash
# The level validator over a few levels: a row per level with its plays, a summary, exit 0; a level the table
# does not have is refused before any play starts.
# Usage: validate_levels.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$korvane" --validate-levels --levels 1-3 --runs 2 --jobs 4 --out "$out/report.csv" >"$out/summary.txt" 2>"$out/progress.txt" || {
  echo "the validator failed:"; cat "$out/summary.txt" "$out/progress.txt"; exit 1
}
header='level,kinds,introducesKinds,plays,winRate,meanStars,meanTimeLeft,p10TimeLeft,meanTaps,meanBoosters,brokenPlays,broken'
[ "$(head -1 "$out/report.csv")" = "$header" ] || { echo "bad header:"; cat "$out/report.csv"; exit 1; }
# Level 1 brings in four kinds; every level was played twice, none broke, and each won play took taps.
awk -F, 'NR > 1 {
  if ($1 != NR - 1 || $4 != 2 || $11 != 0 || $9 < 9) { print "bad row: " $0; bad = 1 }
  if ($1 == 1 && ($2 != 4 || $3 != 1)) { print "level 1 should bring in 4 kinds: " $0; bad = 1 }
} END { if (NR != 4) { print NR - 1 " rows, not 3"; bad = 1 } exit bad }' "$out/report.csv"
grep -q '^korvane: 3 levels of Base measured, 2 plays each' "$out/summary.txt" || { cat "$out/summary.txt"; exit 1; }
grep -q '^too hard (won less than 80 %):' "$out/summary.txt"
grep -q '^too easy (more than 110.0 s left on average):' "$out/summary.txt"
# Not a terminal: a plain line per level measured instead of a bar.
[ "$(grep -c '^korvane: level [0-9]*: 2 plays' "$out/progress.txt")" = 3 ] || { cat "$out/progress.txt"; exit 1; }

if "$korvane" --validate-levels --levels 200 --runs 2 --out "$out/none.csv" >/dev/null 2>"$out/error.txt"; then
  echo "a level past the table was accepted"; exit 1
fi
grep -q 'the table Base has 108 levels, not 200' "$out/error.txt" || { cat "$out/error.txt"; exit 1; }
[ ! -e "$out/none.csv" ]
echo "validate_levels: ok"
