#!/usr/bin/env bash
# The level map in a real window at a phone's, a tablet's and a tall phone's size, 23 levels into the game:
# the picture fills the window from corner to corner, the bar's buttons show whole, level 24 (the current
# one) shows its gold face in view with level 23 blue below it and level 25 locked grey above it.
# Usage: level_map.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

is_gold() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && g > 120 && b < 120) }'; }
is_blue() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(b > 200 && b > r + 60) }'; }
is_orange() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 170 && r > b + 80) }'; }
is_grey() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { d = r - b; if (d < 0) d = -d; exit !(r > 150 && r < 235 && d < 20) }'; }
# The sky at the top and the hills at the bottom: warm and green, never the empty clear colour.
is_sky() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 230 && g > 150 && b > 100 && b < 200) }'; }
is_hill() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(g > 150 && g > r && g > b + 40) }'; }
at() { probe "$log_file" "$1" || true; }

# The tablet and the tall phone are larger than the shared display: the runs get a virtual one of their own
# that holds each window whole.
tall_display=(xvfb-run -a -s "-screen 0 1300x2500x24")

for size in 540x960 1200x1600 1080x2400; do
  width=${size%x*}
  height=${size#*x}
  log_file="$scratch/$size.log"
  image="$scratch/$size.png"
  "${tall_display[@]}" "${windowed[@]}" "$korvane" --demo levelmap --window "$size" --data-dir "$scratch/$size-data" \
    --screenshot "$image" --screenshot-frame 200 --log 2> "$log_file" || fail "the $size run failed"
  grep -q '^level map ' "$log_file" || fail "the demo never entered the map at $size"
  [ "$(image_size "$image")" = "$width $height" ] || fail "the $size screenshot is $(image_size "$image")"

  expect sky "$image" 2 $((height - 2)) "the top-left corner at $size"
  expect sky "$image" $((width - 3)) $((height - 2)) "the top-right corner at $size"
  expect hill "$image" 2 2 "the bottom-left corner at $size"
  expect hill "$image" $((width - 3)) 2 "the bottom-right corner at $size"

  read -r x y < <(at level24); expect gold "$image" "$x" "$y" "the current level 24 at $size"
  [ "$y" -gt 0 ] && [ "$y" -lt "$height" ] || fail "level 24 is out of view at $size"
  read -r x y < <(at level23); expect blue "$image" "$x" "$y" "the completed level 23 at $size"
  read -r x y < <(at level25); expect grey "$image" "$x" "$y" "the locked level 25 at $size"
  read -r x y < <(at lobbyBtn); expect blue "$image" "$x" "$y" "the home button at $size"
  read -r x y < <(at achievementsBtn); expect orange "$image" "$x" "$y" "the achievements button at $size"
done
echo "level map: the picture fills the window and the current level shows in view at every size"
