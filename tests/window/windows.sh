#!/usr/bin/env bash
# The window framework's demo in a real window, checked on the pixels:
# 1. A window sliding in from the left, caught on its way (its card only partly in, the darken part-way), and
#    a window at rest: its card white, the backdrop behind the darken exactly the backdrop's colour blended
#    with black at alpha 0.8.
# 2. Through the X server: a click opens a window, a click on its "Higher layer" button opens a second layer
#    above it (the first card darkened around the second card, the backdrop under both darkens), and Escape
#    closes the layers one at a time.
# Usage: windows.sh KORVANE_BINARY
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
# The demo's backdrop (0xFFE6C4); a darken is black at alpha 0.8, so each one keeps a fifth of what is beneath.
backdrop=(255 230 196)
one_darken=(51 46 39)
two_darkens=(10 9 8)
white=(255 255 255)
white_darkened=(51 51 51)

near() { # R G B ER EG EB: each channel within 4 of the expected one
  awk -v r="$1" -v g="$2" -v b="$3" -v er="$4" -v eg="$5" -v eb="$6" \
    'function d(a, e) { return a > e ? a - e : e - a } BEGIN { exit !(d(r, er) <= 4 && d(g, eg) <= 4 && d(b, eb) <= 4) }'
}
expect_pixel() { # IMAGE X Y WHAT ER EG EB
  local r g b
  read -r r g b < <(pixel "$1" "$2" "$3")
  near "$r" "$g" "$b" "$5" "$6" "$7" || { echo "$4 at $2,$3 is $r $g $b, not $5 $6 $7"; return 1; }
}
centre_of() { awk '{ printf "%.1f %.1f\n", $1 + $3 / 2, $2 + $4 / 2 }' <<< "$1"; }
# The rightmost column of white card in the image row through screen height Y (-1 when there is none).
card_right_edge() { # IMAGE Y
  local row
  row=$(row_of "$2" "$(identify -format '%h' "$1")")
  convert "$1" -crop "${width}x1+0+$row" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $3 >= 245 && $4 >= 245 && $5 >= 245 { right = $1 } END { print (right == "" ? -1 : right) }'
}

# --- where things are: a headless run of the same size logs the same probes ---------------------------------
log_file="$scratch/probes.log"
"$korvane" --headless --demo windows --window "${width}x$height" --data-dir "$scratch/probe-data" --frames 3 \
  --log 2> "$log_file" || fail "the headless demo failed"
read -r bx by < <(probe "$log_file" backdrop)
read -r lx ly < <(probe "$log_file" button-from-left)
read -r fx fy < <(probe "$log_file" button-fade-scale)
log_file="$scratch/rest-probes.log"
"$korvane" --headless --demo windows --window "${width}x$height" --data-dir "$scratch/probe-data" --frames 60 \
  --demo-click "$lx,$ly,5" --log 2> "$log_file" || fail "the headless demo with a click failed"
slide_rect=$(probe_rect "$log_file" card-FromLeftWindow)
[ -n "$slide_rect" ] || fail "the click on 'From left' opened no window"
read -r sx sy sw sh <<< "$slide_rect"

# --- 1. mid-way and at rest --------------------------------------------------------------------------------
log_file="$scratch/mid.log"
"${windowed[@]}" "$korvane" --demo windows --window "${width}x$height" --data-dir "$scratch/mid-data" \
  --demo-click "$lx,$ly,5" --screenshot "$scratch/mid.png" --screenshot-frame 11 --log 2> "$log_file" ||
  fail "the mid-way run failed"
right=$(card_right_edge "$scratch/mid.png" "$(awk -v y="$sy" -v h="$sh" 'BEGIN { print y + h / 2 }')")
rest_right=$(awk -v x="$sx" -v w="$sw" 'BEGIN { printf "%d", x + w - 1 }')
[ "$right" -gt 5 ] && [ "$right" -lt $((rest_right - 10)) ] ||
  fail "mid-way the card's right edge is at $right (at rest: $rest_right)"
read -r r g b < <(pixel "$scratch/mid.png" "$bx" "$by")
[ $((r < backdrop[0] - 10 && r > one_darken[0] + 10)) -eq 1 ] || fail "mid-way the darken is not part-way ($r $g $b)"

log_file="$scratch/rest.log"
"${windowed[@]}" "$korvane" --demo windows --window "${width}x$height" --data-dir "$scratch/rest-data" \
  --demo-click "$fx,$fy,5" --screenshot "$scratch/rest.png" --screenshot-frame 90 --log 2> "$log_file" ||
  fail "the run at rest failed"
grep -q '^opened FadeAndScaleWindow$' "$log_file" || fail "the click on 'Fade + scale' opened no window"
read -r cx cy < <(centre_of "$(probe_rect "$log_file" card-FadeAndScaleWindow)")
expect_pixel "$scratch/rest.png" "$cx" "$cy" "the card" "${white[@]}" || fail "the window at rest"
expect_pixel "$scratch/rest.png" "$bx" "$by" "the darkened backdrop" "${one_darken[@]}" || fail "the darken at rest"

# --- 2. clicks, a second layer and the back key ------------------------------------------------------------
log_file="$scratch/window.log"
"${windowed[@]}" "$korvane" --demo windows --window "${width}x$height" --data-dir "$scratch/data" --log 2> "$log_file" &
pid=$!
wait_for 30 grep -q '^probe backdrop ' "$log_file" || fail "the demo did not start"
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"
click_at() { # X Y in the game's screen points
  xdotool mousemove --window "$window" "$(awk -v x="$1" 'BEGIN { printf "%d", x }')" \
    "$(awk -v y="$2" -v h="$height" 'BEGIN { printf "%d", h - y }')" click 1
}
shows() { # X Y ER EG EB: the window as the X server shows it now
  import -window "$window" "$scratch/window.png" 2> /dev/null &&
    expect_pixel "$scratch/window.png" "$1" "$2" "the window" "$3" "$4" "$5" > /dev/null
}
wait_for 10 shows "$bx" "$by" "${backdrop[@]}" || fail "the menu's backdrop is not $(echo "${backdrop[@]}")"

click_at "$fx" "$fy"
wait_for 10 grep -q '^opened FadeAndScaleWindow$' "$log_file" || fail "the click opened no window"
read -r hx hy < <(probe "$log_file" higher-FadeAndScaleWindow)
click_at "$hx" "$hy"
wait_for 10 grep -q '^opened FadeWindow$' "$log_file" || fail "the 'Higher layer' button opened no second layer"
read -r big_x big_y big_w big_h <<< "$(probe_rect "$log_file" card-FadeAndScaleWindow)"
read -r small_x _ _ _ <<< "$(probe_rect "$log_file" card-FadeWindow)"
read -r small_cx small_cy < <(centre_of "$(probe_rect "$log_file" card-FadeWindow)")
# A point of the first card that the second one leaves free.
first_x=$(awk -v a="$big_x" -v b="$small_x" 'BEGIN { printf "%.1f", (a + b) / 2 }')
first_y=$(awk -v y="$big_y" -v h="$big_h" 'BEGIN { printf "%.1f", y + h / 2 }')
wait_for 10 shows "$small_cx" "$small_cy" "${white[@]}" || fail "the second layer's card is not white on top"
wait_for 10 shows "$first_x" "$first_y" "${white_darkened[@]}" ||
  fail "the first card is not under the second darken: $(pixel "$scratch/window.png" "$first_x" "$first_y")"
wait_for 10 shows "$bx" "$by" "${two_darkens[@]}" ||
  fail "the backdrop is not under both darkens: $(pixel "$scratch/window.png" "$bx" "$by")"

xdotool windowfocus "$window" 2> /dev/null || true
xdotool key Escape
wait_for 10 grep -q '^closed FadeWindow$' "$log_file" || fail "Escape did not close the second layer"
wait_for 10 shows "$first_x" "$first_y" "${white[@]}" || fail "the first card is not bright again"
wait_for 10 shows "$bx" "$by" "${one_darken[@]}" || fail "the first layer's darken is not left alone"
xdotool key Escape
wait_for 10 grep -q '^closed FadeAndScaleWindow$' "$log_file" || fail "Escape did not close the first layer"
wait_for 10 shows "$bx" "$by" "${backdrop[@]}" || fail "the backdrop is not clear after the last close"
echo "windows: ok (mid-way edge $right of $rest_right; two layers, two closes by Escape)"
