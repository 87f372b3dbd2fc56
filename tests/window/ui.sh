#!/usr/bin/env bash
# The look's gallery in the real window at two window shapes, checked where the demo says its parts are
# ("probe" lines): the background's gradient (warm at the top, redder at the bottom), a card's white, dark text
# on it, the primary button's green, the pressed one darker, the disabled one grey, the gold coin and the
# yellow star. Then a click sent to the X server on the "Taps" button turns it from blue to orange in the
# live window. A headless run lays the gallery out exactly as the windowed one.
# Usage: ui.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT

spread() { # R G B: how far from grey
  local max=$1 min=$1
  for c in "$2" "$3"; do
    [ "$c" -gt "$max" ] && max=$c
    [ "$c" -lt "$min" ] && min=$c
  done
  echo $((max - min))
}
blue() { [ $(($3 - $1 > 60 && $3 > 180)) -eq 1 ]; }
orange() { [ $(($1 > 200 && $1 - $3 > 100)) -eq 1 ]; }
window_shows_orange() { # WINDOW X Y: a fresh picture of the window as the X server shows it
  local r g b
  import -window "$1" "$scratch/window.png" 2> /dev/null &&
    read -r r g b < <(pixel "$scratch/window.png" "$2" "$3") && orange "$r" "$g" "$b"
}
layout() { grep -E '^(probe|probe-rect) ' "$1"; }

check_size() {
  local size=$1 width=${1%x*} height=${1#*x}
  local shot="$scratch/$size.png"
  log_file="$scratch/$size.log"
  "${windowed[@]}" "$korvane" --demo ui --window "$size" --screenshot "$shot" --screenshot-frame 30 \
    --data-dir "$scratch/data" --log 2> "$log_file" || fail "$size: the run failed"
  [ -s "$shot" ] || fail "$size: no screenshot"
  [ "$(image_size "$shot")" = "$width $height" ] || fail "$size: the screenshot is $(image_size "$shot")"

  local r g b tr tg tb
  read -r tr tg tb < <(pixel "$shot" $(probe "$log_file" background-top))
  read -r r g b < <(pixel "$shot" $(probe "$log_file" background-bottom))
  # Apricot at the top, coral at the bottom: both warm, the bottom clearly redder.
  [ $((tr > 220 && tr - tb > 80 && r > 220 && r - b > 80 && tg - g > 40)) -eq 1 ] ||
    fail "$size: the background goes from $tr $tg $tb to $r $g $b"

  read -r r g b < <(pixel "$shot" $(probe "$log_file" card))
  [ $((r > 245 && g > 245 && b > 245)) -eq 1 ] || fail "$size: the card is $r $g $b, not white"
  local dark light
  read -r dark light < <(gray_range "$shot" $(probe_rect "$log_file" card-title))
  awk -v d="$dark" -v l="$light" 'BEGIN { exit !(d < 0.4 && l > 0.9) }' ||
    fail "$size: the card's title is not dark text on white (greys $dark to $light)"

  local pr pg pb
  read -r pr pg pb < <(pixel "$shot" $(probe "$log_file" primary))
  [ $((pg - pr > 40 && pg - pb > 30)) -eq 1 ] || fail "$size: the primary button is $pr $pg $pb, not green"
  read -r r g b < <(pixel "$shot" $(probe "$log_file" pressed))
  [ $((g - r > 30 && $(luma "$r" "$g" "$b") + 8 < $(luma "$pr" "$pg" "$pb"))) -eq 1 ] ||
    fail "$size: the pressed button ($r $g $b) is not a darker green than $pr $pg $pb"
  read -r r g b < <(pixel "$shot" $(probe "$log_file" disabled))
  [ $(($(spread "$r" "$g" "$b") < 25 && $(spread "$pr" "$pg" "$pb") > 60 && r > 150)) -eq 1 ] ||
    fail "$size: the disabled button ($r $g $b) is not a light grey beside $pr $pg $pb"
  read -r r g b < <(pixel "$shot" $(probe "$log_file" taps))
  blue "$r" "$g" "$b" || fail "$size: the untouched Taps button is $r $g $b, not blue"

  read -r r g b < <(pixel "$shot" $(probe "$log_file" coin))
  [ $((r > 200 && g > 120 && r - g > 40 && b < 90)) -eq 1 ] || fail "$size: the coin is $r $g $b, not gold"
  read -r r g b < <(pixel "$shot" $(probe "$log_file" star))
  [ $((r > 220 && g > 170 && b < 130)) -eq 1 ] || fail "$size: the star is $r $g $b, not yellow"
  echo "$size: ok"
}

check_size 540x960
check_size 600x960

# --- the same layout without a window -----------------------------------------------------------------------
log_file="$scratch/headless.log"
"$korvane" --headless --demo ui --window 540x960 --frames 10 --data-dir "$scratch/data" --log 2> "$log_file" ||
  fail "the headless run failed"
[ "$(layout "$log_file")" = "$(layout "$scratch/540x960.log")" ] ||
  fail "headless and windowed layouts differ: $(diff <(layout "$scratch/540x960.log") <(layout "$log_file"))"

# --- a real click on the Taps button ------------------------------------------------------------------------
width=540
height=960
log_file="$scratch/click.log"
"${windowed[@]}" "$korvane" --demo ui --window "${width}x$height" --data-dir "$scratch/data" --log 2> "$log_file" &
pid=$!
wait_for 30 grep -q '^gallery ready$' "$log_file" || fail "the gallery did not start"
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"
read -r sx sy < <(probe "$log_file" taps)
wx=$(awk -v x="$sx" 'BEGIN { printf "%d", x + 0.5 }')
wy=$(awk -v y="$sy" -v h="$height" 'BEGIN { printf "%d", h - y + 0.5 }')
xdotool mousemove --window "$window" "$wx" "$wy" click 1
wait_for 10 grep -q '^gallery-tap 1$' "$log_file" || fail "the click at $wx,$wy did not reach the Taps button"
wait_for 10 window_shows_orange "$window" "$wx" "$((height - wy))" ||
  fail "the window does not show the tapped button in orange at $wx,$wy"
grep -q '^gallery-tap 2$' "$log_file" && fail "one click counted twice"
xdotool key --window "$window" Escape
wait_for 10 bash -c "! kill -0 $pid 2> /dev/null" || fail "Escape did not end the gallery"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "the gallery ended with exit code $code"
echo "click: ok"
