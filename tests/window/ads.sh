#!/usr/bin/env bash
# The advert demo in a real window, over the house ad network that ships with the game:
# 1. An interstitial in the game's look: its white card on the warm background, a countdown where the close
#    button will be, then the red close button; a rewarded advert whose green bar has filled part of the way.
# 2. Through the X server: a click asks for an interstitial; once its close button has appeared, a click on it
#    closes the advert and the game goes on (the caller's close action runs).
# Usage: ads.sh KORVANE_BINARY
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
click_frame=100

# A red face: the close button. A light one: the countdown's disc over the background, or the card.
is_red() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 170 && g < 110 && b < 110) }'; }
is_white() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 245 && g > 245 && b > 245) }'; }
is_warm() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 230 && g > 100 && b < 180 && r > b + 60) }'; }

# --- where things are: a headless run of the same size logs the same probes ---------------------------------
log_file="$scratch/probes.log"
"$korvane" --headless --demo ads --window "${width}x$height" --data-dir "$scratch/probe-data" --frames 3 \
  --log 2> "$log_file" || fail "the headless demo failed"
read -r ix iy < <(probe "$log_file" button-interstitial)
read -r rx ry < <(probe "$log_file" button-rewarded)
log_file="$scratch/page-probes.log"
"$korvane" --headless --demo ads --window "${width}x$height" --data-dir "$scratch/probe-data" --frames 400 \
  --demo-click "$ix,$iy,$click_frame" --log 2> "$log_file" || fail "the headless demo with a click failed"
grep -q '^advert shown interstitial$' "$log_file" || fail "the click showed no interstitial"
read -r cx cy < <(probe "$log_file" advert-close)
[ -n "$cx" ] || fail "the interstitial's close button never appeared"
# The button's red face beside the white cross in its middle.
face_x=$(awk -v x="$cx" 'BEGIN { print x - 18 }')
# A point of the card clear of its icons and text: within its padding, half-way up.
read -r kx ky < <(awk '{ printf "%.1f %.1f\n", $1 + 0.04 * $3, $2 + $4 / 2 }' <<< "$(probe_rect "$log_file" advert-card)")

# --- 1. the pages in the game's look ----------------------------------------------------------------------
shoot() { # NAME CLICK_X CLICK_Y FRAME
  log_file="$scratch/$1.log"
  "${windowed[@]}" "$korvane" --demo ads --window "${width}x$height" --data-dir "$scratch/$1-data" \
    --demo-click "$2,$3,$click_frame" --screenshot "$scratch/$1.png" --screenshot-frame "$4" --log 2> "$log_file" ||
    fail "the $1 run failed"
}
shoot counting "$ix" "$iy" $((click_frame + 30))
grep -q '^advert shown interstitial$' "$log_file" || fail "no interstitial in the window"
expect white "$scratch/counting.png" "$kx" "$ky" "the advert's card"
expect warm "$scratch/counting.png" 20 "$(awk -v y="$ky" 'BEGIN { print y }')" "the background beside the card"
read -r r g b < <(pixel "$scratch/counting.png" "$face_x" "$cy")
! is_red "$r" "$g" "$b" || fail "the close button is there before its countdown has run"
shoot closable "$ix" "$iy" $((click_frame + 240))
expect red "$scratch/closable.png" "$face_x" "$cy" "the close button after 3 s"

shoot rewarded "$rx" "$ry" $((click_frame + 300))
if grep -q 'No window template of the class UIManagement.GameWindows.ErrorWindow' "$log_file"; then
  echo "ads: the machine has no network interface up, so the rewarded advert is refused (no internet); skipped"
else
  grep -q '^advert shown rewarded$' "$log_file" || fail "no rewarded advert in the window"
  read -r bx by bw bh <<< "$(probe_rect "$log_file" advert-reward)"
  mid=$(awk -v y="$by" -v h="$bh" 'BEGIN { printf "%.1f", y + h / 2 }')
  expect green "$scratch/rewarded.png" "$(awk -v x="$bx" -v w="$bw" 'BEGIN { print x + 0.2 * w }')" "$mid" \
    "the reward bar's filled part"
  read -r r g b < <(pixel "$scratch/rewarded.png" "$(awk -v x="$bx" -v w="$bw" 'BEGIN { print x + 0.9 * w }')" "$mid")
  ! is_green "$r" "$g" "$b" || fail "the reward bar is full half-way through its countdown"
fi

# --- 2. clicks through the X server -----------------------------------------------------------------------
log_file="$scratch/window.log"
"${windowed[@]}" "$korvane" --demo ads --window "${width}x$height" --data-dir "$scratch/data" --log 2> "$log_file" &
pid=$!
wait_for 30 grep -q "interstitial advert 'house/interstitial' loaded" "$log_file" || fail "no interstitial loaded"
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"
click_at() { # X Y in the game's screen points
  xdotool mousemove --window "$window" "$(awk -v x="$1" 'BEGIN { printf "%d", x }')" \
    "$(awk -v y="$2" -v h="$height" 'BEGIN { printf "%d", h - y }')" click 1
}
shows() { # KIND X Y: the window as the X server shows it now
  local r g b
  import -window "$window" "$scratch/window.png" 2> /dev/null || return 1
  read -r r g b < <(pixel "$scratch/window.png" "$2" "$3")
  "is_$1" "$r" "$g" "$b"
}
click_at "$ix" "$iy"
wait_for 10 grep -q '^advert shown interstitial$' "$log_file" || fail "the click showed no interstitial"
wait_for 10 grep -q '^probe advert-close ' "$log_file" || fail "the close button never appeared"
wait_for 10 shows red "$face_x" "$cy" || fail "the close button is not on screen"
grep -q '^interstitial done$' "$log_file" && fail "the game went on before the advert was closed"
click_at "$cx" "$cy"
wait_for 10 grep -q '^advert closed$' "$log_file" || fail "the click on the close button did not close the advert"
wait_for 10 grep -q '^interstitial done$' "$log_file" || fail "the game did not go on after the advert"
wait_for 10 shows warm "$face_x" "$cy" || fail "the advert is still on screen"
echo "ads: ok (interstitial counted down, then closed by a click; rewarded bar part-way)"
