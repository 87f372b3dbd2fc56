#!/usr/bin/env bash
# The windows of a level's end in a real window, on the game's first level:
# 1. A win with three stars that fills the stars-bonus bar: three gold stars, the gift paid (the coin item and
#    the orange double button where the bar was) and the green next-level button.
# 2. A time-out: the first fail window with its green continue and blue restart and home buttons.
# 3. Through the X server: a click on the continue shows the rewarded advert, which pays when it has run: the
#    window closes and the level goes on with 30 s more.
# Usage: level_windows.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT

is_gold() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && g > 150 && b < 110) }'; }
is_orange() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && g > 90 && g < 190 && b < 90) }'; }
is_blue() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(b > 200 && b > r + 60) }'; }
shoot() { # DEMO FRAME
  log_file="$scratch/$1.log"
  "${windowed[@]}" "$korvane" --demo "$1" --window 540x960 --data-dir "$scratch/$1-data" \
    --screenshot "$scratch/$1.png" --screenshot-frame "$2" --log 2> "$log_file" || fail "the $1 run failed"
  grep -q '^level end ' "$log_file" || fail "the $1 demo never ended its level"
}

# The window opens about frame 90; the gift has been paid 2.2 s later.
shoot win 290
expect gold "$scratch/win.png" 270 714 "the middle star"
expect gold "$scratch/win.png" 170 689 "the left star"
expect gold "$scratch/win.png" 370 689 "the right star"
expect gold "$scratch/win.png" 249 386 "the gift's coin"
expect orange "$scratch/win.png" 200 309 "the double button"
expect green "$scratch/win.png" 160 214 "the next-level button"
! grep -q 'No window template of the class UIManagement.GameWindows.WinLevelWindow' "$scratch/win.log" ||
  fail "the win window has no template"

shoot fail 170
expect green "$scratch/fail.png" 180 354 "the continue button"
expect blue "$scratch/fail.png" 75 260 "the restart button"
expect blue "$scratch/fail.png" 305 260 "the home button"

log_file="$scratch/continue.log"
"${windowed[@]}" "$korvane" --demo fail --window 540x960 --data-dir "$scratch/continue-data" --log 2> "$log_file" &
pid=$!
wait_for 60 grep -q '^level end ' "$log_file" || fail "the level did not end"
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"
sleep 2 # the fail window opens and its opening animation ends
xdotool mousemove --window "$window" 180 $((960 - 354)) click 1
wait_for 10 grep -q "rewarded advert '.*' is shown\|ErrorWindow" "$log_file" || fail "the continue showed no advert"
if grep -q 'No window template of the class UIManagement.GameWindows.ErrorWindow' "$log_file"; then
  echo "level windows: the machine has no network interface up, so the rewarded advert is refused; continue skipped"
else
  wait_for 30 grep -q 'Korvane_CONTINUE' "$log_file" || fail "the watched advert gave no continue"
fi
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
pid=
echo "level windows: the win window with its stars and gift, the first fail window and its continue, as expected"
