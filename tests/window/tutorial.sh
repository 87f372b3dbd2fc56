#!/usr/bin/env bash
# The tutorial of a first launch in a real window, at a phone's size and a tablet's, driven by the X server's
# pointer as a player's finger: level 1 opens it on the triple page with the first of its four dots lit.
# A drag across the pages shorter than the swipe length changes nothing; a drag to the left a little longer
# than it shows the next page and lights its dot, more show the others, one past the last page stays there, a
# drag to the right goes back, and a tap on a dot shows its page. Play closes it onto the level; the pause
# window's how-to-play opens it again over the same level, and its play goes back to the level. The dots and
# the pages are checked on screenshots.
# Usage: tutorial.sh KORVANE_BINARY   (TUTORIAL_SHOTS=DIR keeps the screenshots)
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
need_display 1200 1600 "$0" "$@"
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
shots=${TUTORIAL_SHOTS:-$scratch}
source "$here/taps.sh"

pages=(Main Undo Hint Shuffle)
is_lit() { [ $(($1 > 230 && $2 > 230 && $3 > 230)) -eq 1 ]; }
is_dim() { [ $(($1 < 110 && $2 < 110 && $3 < 110)) -eq 1 ]; }

# Screen pixels of the pages' world unit, the swipe's length: a hundred units of the canvas, which scales the
# reference 1080x1920 to fit inside the window.
unit_pixels() { awk -v w="$width" -v h="$height" 'BEGIN { s = w / 1080; if (h / 1920 < s) s = h / 1920; print 100 * s }'; }

# drag UNITS: a press on the pages above the dots, moved UNITS world units sideways (negative: to the left) in
# steps, released there.
drag() {
  local dx x y steps=8 i
  dx=$(awk -v u="$1" -v p="$unit" 'BEGIN { printf "%d", u * p }')
  x=$((width / 2))
  y=$(awk -v y="$dots_y" -v p="$unit" -v h="$height" 'BEGIN { printf "%d", h - (y + 2 * p) }')
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  for i in $(seq 1 "$steps"); do
    sleep 0.03
    xdotool mousemove --window "$window" $((x + dx * i / steps)) "$y"
  done
  sleep 0.05
  xdotool mouseup 1
  sleep 0.8 # the dots fade over half a second
}
turns() { grep -c -e '^RightAction$' -e '^LeftAction$' "$log_file" || true; }

# showing SHOT PAGE: the dot of PAGE is the one lit on the screenshot SHOT.
showing() {
  local page
  for page in "${pages[@]}"; do
    # shellcheck disable=SC2046
    if [ "$page" = "$2" ]; then
      expect lit "$1" $(button "Circle $page") "the dot of the page shown ($2)"
    else
      expect dim "$1" $(button "Circle $page") "the dot of $page while $2 is shown"
    fi
  done
}

# How many pixels of the pages' band (above the dots) differ between two screenshots.
page_difference() { # SHOT SHOT
  local crop
  crop=$(awk -v w="$width" -v h="$height" -v y="$dots_y" -v p="$unit" \
    'BEGIN { printf "%dx%d+%d+%d", 6 * p, 6 * p, w / 2 - 3 * p, h - (y + 6.6 * p) }')
  convert "$shots/$1.png" -crop "$crop" +repage "$scratch/a.png"
  convert "$shots/$2.png" -crop "$crop" +repage "$scratch/b.png"
  compare -metric AE -fuzz 8% "$scratch/a.png" "$scratch/b.png" null: 2>&1 || true
}
same_page() { [ "$(page_difference "$1" "$2")" -lt 100 ] || fail "the pages of $1 and $2 differ"; }
other_page() { [ "$(page_difference "$1" "$2")" -gt 2000 ] || fail "$2 shows the page of $1 again"; }

closed() { ! has_button play && ! has_button "Circle Main"; }

session() { # WIDTH HEIGHT
  width=$1
  height=$2
  unit=$(unit_pixels)
  log_file="$scratch/tutorial-$width.log"
  KORVANE_SCREEN_REPORT=1 "${windowed[@]}" "$korvane" --window "${width}x$height" --data-dir "$scratch/data-$width" \
    --seed 3 --log 2> "$log_file" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"
  wait_for 30 has_button play || fail "the first level opened no tutorial: $(view)"
  sleep 1.5 # its opening
  read -r _ dots_y < <(button "Circle Main") || fail "the tutorial shows no dots: $(view)"
  local at=main
  shot "$width-main"
  showing "$width-main" Main

  # Under the swipe's length, though past the pointer's own drag threshold.
  drag -0.6
  shot "$width-short"
  [ "$(turns)" -eq 0 ] || fail "a drag of 0.6 units turned the page"
  showing "$width-short" Main
  same_page "$width-main" "$width-short"

  drag -1.5
  shot "$width-undo"
  showing "$width-undo" Undo
  other_page "$width-main" "$width-undo"
  at=undo
  for page in Hint Shuffle; do
    drag -4
    shot "$width-${page,,}"
    showing "$width-${page,,}" "$page"
    other_page "$width-$at" "$width-${page,,}"
    at=${page,,}
  done
  drag -4
  shot "$width-past"
  showing "$width-past" Shuffle
  same_page "$width-shuffle" "$width-past"

  drag 4
  shot "$width-back"
  showing "$width-back" Hint
  same_page "$width-hint" "$width-back"
  press "Circle Main"
  sleep 0.8
  shot "$width-dot"
  showing "$width-dot" Main
  same_page "$width-main" "$width-dot"

  # Play: the level, past its new items.
  press play
  wait_for 10 closed || fail "play did not close the tutorial: $(view)"
  press_settled playButton 20
  press_settled pauseBtn 20
  press_settled howToPlay 10
  wait_for 10 has_button play || fail "how-to-play opened no tutorial: $(view)"
  sleep 1.5
  shot "$width-howtoplay"
  showing "$width-howtoplay" Main
  same_page "$width-main" "$width-howtoplay"
  press play
  wait_for 10 bash -c "grep '^view ' '$log_file' | tail -n 1 | grep -q ' item:'" ||
    fail "the level did not go on after how-to-play: $(view)"
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  pid=
}

session 540 960
session 1200 1600
echo "tutorial: pages turned by drags and dots at 540x960 and 1200x1600, a short drag turned none"
