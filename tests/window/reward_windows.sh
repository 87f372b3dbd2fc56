#!/usr/bin/env bash
# The achievements' and the piggy bank's windows in a real window, over the game's first level:
# 1. The achievements: the first row claimable (its green bar full, its green claim button), a row in
#    progress with its grey button further down.
# 2. The full piggy bank's window, opened by the level itself: the piggy, the gold bar and the green break
#    button. Through the X server, a click on the button breaks the bank: the bar empties and the button
#    turns grey.
# Usage: reward_windows.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT

is_grey() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { d = r - b; if (d < 0) d = -d; exit !(r > 150 && g > 150 && d < 30 && g < r + 20) }'; }
is_gold() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && g > 120 && b < 110) }'; }
is_pink() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && b > 150 && g < b) }'; }

log_file="$scratch/achievements.log"
"${windowed[@]}" "$korvane" --demo achievements --window 540x960 --data-dir "$scratch/achievements-data" \
  --screenshot "$scratch/achievements.png" --screenshot-frame 420 --log 2> "$log_file" || fail "the achievements run failed"
grep -q '^demo window AchievementWindow' "$log_file" || fail "the achievements' window was never opened"
expect green "$scratch/achievements.png" 470 780 "the first row's claim button"
expect green "$scratch/achievements.png" 200 745 "the first row's full bar"
expect grey "$scratch/achievements.png" 470 500 "the button of a row in progress"

log_file="$scratch/piggy.log"
"${windowed[@]}" "$korvane" --demo piggy --window 540x960 --data-dir "$scratch/piggy-data" --log 2> "$log_file" &
pid=$!
wait_for 60 grep -q '^demo window PiggyBankWindow' "$log_file" || fail "the bank was not filled"
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"
sleep 4 # the level's items fall, the window opens and its opening animation ends
import -window "$window" "$scratch/full.png"
expect pink "$scratch/full.png" 270 630 "the piggy"
expect gold "$scratch/full.png" 100 335 "the full bar"
expect green "$scratch/full.png" 270 245 "the break button"
xdotool mousemove --window "$window" 270 $((960 - 245)) click 1
sleep 2
import -window "$window" "$scratch/broken.png"
expect grey "$scratch/broken.png" 270 245 "the break button of the empty bank"
read -r r g b < <(pixel "$scratch/broken.png" 100 335)
! is_gold "$r" "$g" "$b" || fail "the bar stayed full after the break"
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
pid=
echo "reward windows: the achievements with a claimable row, the full piggy bank broken by a click, as expected"
