#!/usr/bin/env bash
# Every screen fits a phone's 540x960, a tablet's 1200x1600 and a tall phone's 1080x2400, checked on the
# pixels of real windows of those sizes:
# 1. The look's gallery: the background reaches the window's four corners; the last card (the scroll list)
#    lies whole inside the window and is high enough for a few rows, white just inside its top and bottom
#    edges with the background just beyond them and beside it (so it is neither cut off nor overlapped by the
#    card above); the close button in the opposite corner shows its red face.
# 2. A level: every item that a tap reaches lies inside the window between the HUD's top band and its row of
#    cells, and the HUD's buttons are inside the window.
# 3. The first fail window over it: its continue, restart and home buttons inside the window, each on its
#    face's colour.
# The two tall sizes need a display of at least 1200x2400: on a smaller one the script runs itself again on a
# virtual display of its own, so that no window is shrunk to fit.
# Usage: screen_fit.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
sizes=(540x960 1200x1600 1080x2400)
need_width=1200
need_height=2400

read -r display_width display_height < <(xdotool getdisplaygeometry)
if [ "$display_width" -lt "$need_width" ] || [ "$display_height" -lt "$need_height" ]; then
  [ -z "${SCREEN_FIT_OWN_DISPLAY:-}" ] || fail "the virtual display is ${display_width}x$display_height"
  SCREEN_FIT_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 $((need_width + 100))x$((need_height + 100))x24" \
    "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

is_white() { [ $(($1 > 245 && $2 > 245 && $3 > 245)) -eq 1 ]; }
# The warm gradient, also where a card's shadow falls on it.
is_warm() { [ $(($1 > 200 && $1 - $3 > 80)) -eq 1 ]; }
is_red() { [ $(($1 > 170 && $2 < 110 && $3 < 110)) -eq 1 ]; }
is_green() { [ $(($2 > 150 && $2 > $1 + 40 && $2 > $3 + 40)) -eq 1 ]; }
is_blue() { [ $(($3 > 200 && $3 > $1 + 60)) -eq 1 ]; }
expect() { # KIND IMAGE X Y WHAT
  local r g b
  read -r r g b < <(pixel "$2" "$3" "$4")
  "is_$1" "$r" "$g" "$b" || fail "$size: $5 at $3,$4 is $r $g $b, not $1"
}
# calc EXPRESSION with awk's variables given before it: prints the value rounded to a tenth.
calc() { local expr=${!#}; awk "${@:1:$#-1}" "BEGIN { printf \"%.1f\", $expr }"; }
inside() { # X Y: within the window
  awk -v x="$1" -v y="$2" -v w="$width" -v h="$height" 'BEGIN { exit !(x >= 0 && y >= 0 && x < w && y < h) }'
}
# The screen report's "X Y NAME" of each button of a view line (names may hold spaces) and "X Y KIND" of
# each item.
buttons_of() { grep -o 'button:[^:]*:[0-9.-]*:[0-9.-]*' <<< "$1" | awk -F: '{ print $3, $4, $2 }'; }
items_of() { grep -o 'item:[^: ]*:[0-9.-]*:[0-9.-]*' <<< "$1" | awk -F: '{ print $3, $4, $2 }'; }
button_at() { grep -o "button:$2:[0-9.-]*:[0-9.-]*" <<< "$1" | awk -F: '{ print $3, $4; exit }'; }

check_gallery() {
  local shot="$scratch/ui-$size.png"
  log_file="$scratch/ui-$size.log"
  "${windowed[@]}" "$korvane" --demo ui --window "$size" --screenshot "$shot" --screenshot-frame 30 \
    --data-dir "$scratch/ui-data" --log 2> "$log_file" || fail "$size: the gallery's run failed"
  [ "$(image_size "$shot")" = "$width $height" ] || fail "$size: the gallery's screenshot is $(image_size "$shot")"

  for corner in "1 1" "1 $((height - 2))" "$((width - 2)) 1" "$((width - 2)) $((height - 2))"; do
    # shellcheck disable=SC2086
    expect warm "$shot" $corner "the background in the window's corner"
  done

  local x y w h
  read -r x y w h <<< "$(probe_rect "$log_file" list-card)"
  [ -n "$h" ] || fail "$size: the gallery logged no list card"
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v W="$width" -v H="$height" \
    'BEGIN { exit !(x > 0 && y > 0 && x + w < W && y + h < H && h > 0.12 * H) }' ||
    fail "$size: the list card is at $x $y, $w x $h in a window of $width x $height"
  local middle_x middle_y
  middle_x=$(calc -v x="$x" -v w="$w" 'x + w / 2')
  middle_y=$(calc -v y="$y" -v h="$h" 'y + h / 2')
  expect white "$shot" "$middle_x" "$(calc -v y="$y" 'y + 3')" "the list card just inside its bottom edge"
  expect warm "$shot" "$middle_x" "$(calc -v y="$y" 'y / 2')" "the background below the list card"
  expect white "$shot" "$middle_x" "$(calc -v y="$y" -v h="$h" 'y + h - 3')" "the list card just inside its top edge"
  expect warm "$shot" "$middle_x" "$(calc -v y="$y" -v h="$h" 'y + h + 4')" "the gap above the list card"
  expect warm "$shot" "$(calc -v x="$x" 'x / 2')" "$middle_y" "the background left of the list card"
  expect warm "$shot" "$(calc -v x="$x" -v w="$w" -v W="$width" '(x + w + W) / 2')" "$middle_y" \
    "the background right of the list card"
  # shellcheck disable=SC2046
  expect red "$shot" $(probe "$log_file" close) "the close button's face"
}

check_level() {
  local shot="$scratch/fail-$size.png"
  log_file="$scratch/fail-$size.log"
  # The level ends at about frame 95; its fail window has finished opening by frame 200.
  KORVANE_SCREEN_REPORT=1 "${windowed[@]}" "$korvane" --demo fail --window "$size" --seed 1 \
    --data-dir "$scratch/fail-data-$size" --screenshot "$shot" --screenshot-frame 200 --log 2> "$log_file" ||
    fail "$size: the level's run failed"
  grep -q '^level end ' "$log_file" || fail "$size: the level never ended"

  local play
  play=$(grep '^view .* item:' "$log_file" | tail -n 1)
  [ -n "$play" ] || fail "$size: no item could be tapped during the level"
  local name x y top=0 row
  while read -r x y name; do
    inside "$x" "$y" || fail "$size: the HUD's button $name at $x,$y is outside the window"
    [ "${y%.*}" -gt "$top" ] && top=${y%.*}
  done < <(buttons_of "$play")
  read -r x row < <(button_at "$play" addCellBtn)
  [ -n "$row" ] || fail "$size: the HUD shows no extra cell's button: $play"
  while read -r x y name; do
    awk -v x="$x" -v y="$y" -v w="$width" -v row="$row" -v top="$top" \
      'BEGIN { exit !(x > 0 && x < w && y > row && y < top) }' ||
      fail "$size: the item $name at $x,$y is not on the field between the row ($row) and the top band ($top)"
  done < <(items_of "$play")

  local window
  window=$(grep '^view .*button:continueBtn:' "$log_file" | tail -n 1)
  [ -n "$window" ] || fail "$size: the fail window showed no continue button"
  # Points of the buttons' faces clear of their labels and the continue's advert icon, in pixels of the size.
  local unit
  unit=$(calc -v w="$width" -v h="$height" '(w / 1080 < h / 1920 ? w / 1080 : h / 1920)')
  for name in continueBtn restartBtn homeBtn; do
    read -r x y < <(button_at "$window" "$name")
    [ -n "$y" ] || fail "$size: the fail window has no $name: $window"
    inside "$x" "$y" || fail "$size: the fail window's $name at $x,$y is outside the window"
  done
  read -r x y < <(button_at "$window" continueBtn)
  expect green "$shot" "$(calc -v x="$x" -v u="$unit" 'x - 140 * u')" "$y" "the continue button"
  read -r x y < <(button_at "$window" restartBtn)
  expect blue "$shot" "$(calc -v x="$x" -v u="$unit" 'x - 150 * u')" "$y" "the restart button"
  read -r x y < <(button_at "$window" homeBtn)
  expect blue "$shot" "$(calc -v x="$x" -v u="$unit" 'x + 150 * u')" "$y" "the home button"
}

for size in "${sizes[@]}"; do
  width=${size%x*}
  height=${size#*x}
  check_gallery
  check_level
  echo "$size: ok"
done
