#!/usr/bin/env bash
# The bot in the real window: it plays level 1 to its cleared field through taps sent as the window system's
# clicks, pausing it once, then leaves level 2 for the lobby through the pause window, switches the language
# there and back, buys a booster and wins level 2; a run cut at a frame mid-level leaves a screenshot of the
# level being played (items taken, items left) and ends as asked.
# Usage: bot.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

log_file="$scratch/whole.log"
"${windowed[@]}" "$korvane" --bot --bot-levels 2 --data-dir "$scratch/whole" > "$scratch/whole.txt" 2> "$log_file" ||
  { cat "$scratch/whole.txt"; fail "the windowed bot failed"; }
grep -q -E '^level 1: won, .*, 12 taps, .*, 1 pause' "$scratch/whole.txt" ||
  { cat "$scratch/whole.txt"; fail "level 1 was not won with its pause"; }
grep -q -E '^bot: 2 of 2 levels won, .*, 1 pauses, 1 boosters bought, 1 language switches; ' "$scratch/whole.txt" ||
  { cat "$scratch/whole.txt"; fail "the lobby's errands were not done on the way to level 2"; }
grep -q '"UIManagement.GameWindows.TutorialWindow-Main"' "$scratch/whole/prefs.json" ||
  fail "level 1 was won without its tutorial having opened"

# Past the first level's tutorial and new-items window, which the bot answers before its first tap.
shot="$scratch/mid.png"
log_file="$scratch/mid.log"
"${windowed[@]}" "$korvane" --bot --data-dir "$scratch/mid" --screenshot "$shot" --screenshot-frame 360 \
  > "$scratch/mid.txt" 2> "$log_file" || { cat "$scratch/mid.txt"; fail "the cut run did not end as asked"; }
grep -q -E '^bot: stopped in level 1 after [1-9][0-9]* taps: the screenshot was taken$' "$scratch/mid.txt" ||
  { cat "$scratch/mid.txt"; fail "the screenshot was not taken mid-level"; }
[ -s "$shot" ] || fail "no screenshot"
spread=$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.08) }' || fail "the screenshot is nearly blank ($spread)"
echo "window bot: ok"
