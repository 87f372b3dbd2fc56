#!/usr/bin/env bash
# The tutorial of a first launch in a real window, at a phone's size and a tablet's: the level-1 tutorial shows
# the triple page; X server drags across its pages turn them (a short one does not), each page is screenshot,
# and play closes the window onto the level.
# Usage: tutorial.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
shots=${TUTORIAL_SHOTS:-$scratch}
source "$here/taps.sh"

# drag DX: a press in the middle of the pages, moved DX screen pixels sideways in steps, released there.
drag() {
  local x=$((width / 2)) y=$((height * 36 / 100)) steps=8 i
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  for i in $(seq 1 "$steps"); do
    sleep 0.03
    xdotool mousemove --window "$window" $((x + $1 * i / steps)) "$y"
  done
  sleep 0.05
  xdotool mouseup 1
  sleep 0.8 # the dots fade over half a second
}
turns() { grep -c -e "RightAction" -e "LeftAction" "$log_file" || true; }

session() { # WIDTH HEIGHT
  width=$1
  height=$2
  log_file="$scratch/tutorial-$width.log"
  KORVANE_SCREEN_REPORT=1 "${windowed[@]}" "$korvane" --window "${width}x$height" --data-dir "$scratch/data-$width" \
    --seed 3 --log 2> "$log_file" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"
  wait_for 30 has_button play || fail "the first level opened no tutorial: $(view)"
  sleep 1.5 # its opening
  shot "tutorial-$width-main"

  drag $((-width / 30)) # well under a world unit
  [ "$(turns)" -eq 0 ] || fail "a short drag turned the page"
  local page
  for page in undo hint shuffle; do
    drag $((-width / 2))
    shot "tutorial-$width-$page"
  done
  [ "$(grep -c RightAction "$log_file")" -eq 3 ] || fail "three drags to the left did not turn three pages"
  ! cmp -s "$shots/tutorial-$width-main.png" "$shots/tutorial-$width-undo.png" || fail "the page did not change"
  drag $((width / 2))
  grep -q LeftAction "$log_file" || fail "a drag to the right did not go back"

  press play
  wait_for 10 bash -c "! grep '^view ' '$log_file' | tail -n 1 | tr ' ' '\n' | grep -q '^button:play:'" ||
    fail "play did not close the tutorial: $(view)"
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  pid=
}

session 540 960
session 1200 1600
echo "tutorial: pages turned by drags at 540x960 and 1200x1600"
