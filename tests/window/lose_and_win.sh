#!/usr/bin/env bash
# A player's session of the first level in a real window, every tap an X server click on a screen point:
# past the tutorial and the new-items window by their play buttons; seven items of four kinds with no three
# alike fill the row, and the first fail window opens; its continue plays the house network's rewarded advert,
# closed once its reward bar has filled, and the last three items of the row go back to the field; then taps
# that make triples clear the field and the win window opens. The game names what can be tapped where in "view" lines of its
# log (KORVANE_SCREEN_REPORT); the windows are checked on screenshots of the window too.
# Usage: lose_and_win.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
width=540
height=960
shots=${LOSE_AND_WIN_SHOTS:-$scratch}

is_cream() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 235 && g > 215 && b > 180 && r > b + 8) }'; }

source "$here/taps.sh"

log_file="$scratch/session.log"
KORVANE_SCREEN_REPORT=1 "${windowed[@]}" "$korvane" --window "${width}x$height" --data-dir "$scratch/data" \
  --seed 3 --log 2> "$log_file" &
pid=$!
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"

# The first level opens its tutorial, then, as it brings its kinds as new, the new-items window: each play
# button, once it takes a tap.
press_settled play 30
press_settled playButton 30
wait_for 10 bash -c "! grep '^view ' '$log_file' | tail -n 1 | grep -q 'button:playButton:'" ||
  fail "the play button did not close the new-items window"
has_items() { field | grep -q '^item:'; }
wait_for 20 has_items || fail "no item can be tapped after the new-items window: $(view)"
sleep 1 # the field settles
items=$(free_items)
[ "$items" -gt 7 ] || fail "the first level has $items items"

# Two of each kind at most: the seventh cell filled without a triple ends the level.
taken=()
for _ in 1 2 3 4 5 6 7; do
  take 2
done
wait_for 15 has_button continueBtn || fail "no first fail window after the row filled with ${taken[*]}"
full_row=$(row)
[ "$(row_length)" -eq 7 ] || fail "the failed row holds $full_row"
sleep 1 # the window's opening animation
read -r x y < <(button continueBtn)
shot fail
expect green fail $((x - 70)) "$y" "the continue button's face, beside its text"

# The continue pays for a rewarded advert watched to its close.
click "$x" "$y"
wait_for 10 grep -q "rewarded advert '.*' is shown" "$log_file" || fail "the continue showed no advert"
wait_for 20 has_button Close || fail "the advert shows no close button"
# Watched to the end: the reward bar full to its right end (the bar 674 rows down, 54 to 486 across), and the
# level going on behind the page before it is closed.
bar_full() {
  local r g b
  shot advert && read -r r g b < <(pixel "$shots/advert.png" 481 $((height - 674))) && is_green "$r" "$g" "$b"
}
wait_for 20 bar_full || fail "the advert's reward bar did not fill"
sleep 1
read -r x y < <(button Close)
click "$x" "$y"
wait_for 10 bash -c "! grep '^view ' '$log_file' | tail -n 1 | grep -q 'button:Close:'" || fail "the advert did not close"
wait_for 10 grep -q 'Korvane_CONTINUE' "$log_file" || fail "the watched advert gave no continue"
wait_for 10 row_is 4 || fail "the row after the continue holds $(row), not the first four of $full_row"
kept=$(cut -d, -f1-4 <<< "$full_row")
[ "$(row)" = "$kept" ] || fail "the row after the continue holds $(row), not $kept"
back=$((items - 7 + 3))
wait_for 5 bash -c "[ \"\$(grep '^view ' '$log_file' | tail -n 1 | tr ' ' '\n' | sed -n 's/^free://p')\" -eq $back ]" ||
  fail "$(free_items) items on the field after the continue, not $back"
sleep 1 # the items returned land
shot continued
# The row's cells, 62.5 pixels apart around the middle with their centres 159 up: the last three (their
# centres 301, 364 and 426 across) empty again, their cream face showing by their top left corners.
for x in 301 364 426; do
  expect cream continued $((x - 22)) 181 "the row's cell at $x after the continue"
done

# Triples until the field is clear.
while [ "$(free_items)" -gt 0 ]; do
  take
  sleep 0.4 # a triple leaves the row
done
wait_for 20 has_button nextLevel || fail "no win window after the field was cleared"
sleep 2 # the stars and the gift
read -r x y < <(button nextLevel)
shot win
expect green win $((x - 110)) "$y" "the next-level button's face, beside its text"
# The level's end as the game records it: won after one continue, the one for a full row.
grep -q '^Korvane_FINISH : .*\[Korvane_level_id - 1\] .*\[Korvane_continue - place\]' "$log_file" ||
  fail "the win was not recorded as level 1's, after a continue for a full row"
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
pid=
echo "lose and win: the row failed with $full_row, the continue gave back three, the level won"
