#!/usr/bin/env bash
# Screenshots of the render demo's window at several sizes: each PNG has the window's size (a window asked
# larger than the display is shrunk to fit, keeping its shape) and shows what the scene holds where the demo
# says it is (its "probe" lines): the card's colour on the card, dark text on it, a sprite's colour, a lit
# primitive that is not the floor's colour, and the floor darker in a shadow.
# Usage: screenshot.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check_size() {
  local size=$1 width=${1%x*} height=${1#*x} fit=${2:-exact}
  local shot="$scratch/$size.png"
  log_file="$scratch/$size.log"
  "${windowed[@]}" "$korvane" --demo render --window "$size" --screenshot "$shot" --screenshot-frame 60 \
    --data-dir "$scratch/data" --log 2> "$log_file" || fail "$size: the run failed"
  [ -s "$shot" ] || fail "$size: no screenshot"
  local got_width got_height
  read -r got_width got_height < <(image_size "$shot"; echo)
  if [ "$fit" = exact ]; then
    [ "$got_width $got_height" = "$width $height" ] || fail "$size: the screenshot is $got_width x $got_height"
  else
    read -r display_width display_height < <(xdotool getdisplaygeometry)
    awk -v w="$got_width" -v h="$got_height" -v dw="$display_width" -v dh="$display_height" -v a="$width / $height" \
      'BEGIN { split(a, r, " / "); exit !(w <= dw && h <= dh && (w / h - r[1] / r[2]) ^ 2 < 0.01 ^ 2) }' ||
      fail "$size: on a ${display_width}x$display_height display the window is $got_width x $got_height"
  fi

  local spread
  spread=$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.08) }' || fail "$size: the screenshot is nearly blank ($spread)"

  local r g b
  read -r r g b < <(pixel "$shot" $(probe "$log_file" card))
  # The card's cream (0xFCEFD8 where it is probed), give or take the filtering of its gradient.
  [ $((r > 225 && g > 210 && b > 185 && r - b > 12)) -eq 1 ] || fail "$size: the card is $r $g $b"
  read -r r g b < <(pixel "$shot" $(probe "$log_file" sprite))
  [ $((r > 200 && r - b > 90)) -eq 1 ] || fail "$size: the star sprite is $r $g $b"
  for text in title subtitle; do
    local dark light
    read -r dark light < <(gray_range "$shot" $(probe_rect "$log_file" "$text"))
    awk -v d="$dark" -v l="$light" 'BEGIN { exit !(d < 0.4 && l > 0.85) }' ||
      fail "$size: the $text has no dark text on the light card (greys $dark to $light)"
  done

  local fr fg fb
  read -r fr fg fb < <(pixel "$shot" $(probe "$log_file" floor))
  [ $((fr > 120 && fr >= fb)) -eq 1 ] || fail "$size: the lit floor is $fr $fg $fb"
  read -r r g b < <(pixel "$shot" $(probe "$log_file" lit))
  # The red sphere where it faces the light: red, and nothing like the sandy floor.
  [ $((r > 150 && r - g > 70 && r - b > 70)) -eq 1 ] || fail "$size: the lit sphere is $r $g $b"
  read -r r g b < <(pixel "$shot" $(probe "$log_file" shadow))
  local shade lit
  shade=$(luma "$r" "$g" "$b")
  lit=$(luma "$fr" "$fg" "$fb")
  [ $((shade * 100 < lit * 85 && shade > 10)) -eq 1 ] ||
    fail "$size: the shadow ($r $g $b) is not a darker floor ($fr $fg $fb)"
  echo "$size: ok"
}

for size in 540x960 600x1000 450x800; do
  check_size "$size"
done
read -r _ display_height < <(xdotool getdisplaygeometry)
check_size "$(((display_height + 320) * 9 / 16))x$((display_height + 320))" fit
