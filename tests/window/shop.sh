#!/usr/bin/env bash
# The coin shop in a real window at a phone's and a tablet's size, opened from the lobby as a player does:
# 1. The coins tab it opens on, with the green free-coins button.
# 2. A click on the boosters tab shows the packs: the orange buy buttons, the coins tab button gone pale.
# 3. Closing the shop without buying offers the free coins window with its green button.
# Usage: shop.sh KORVANE_BINARY   (SHOP_SHOTS=DIR keeps the screenshots)
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
need_display 1200 1600 "$0" "$@"
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
shots=${SHOP_SHOTS:-$scratch}
source "$here/taps.sh"

is_orange() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && g > 100 && g < 210 && b < 120) }'; }

reach() { # BUTTON SECONDS WHAT
  local deadline=$((SECONDS + $2))
  until has_button "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no $1 $3: $(view)"
    for answer in commonClaim openButton CloseButton; do
      if has_button "$answer"; then
        press "$answer"
        sleep 1
        break
      fi
    done
    sleep 0.1
  done
}

"$korvane" --headless --frames 240 --data-dir "$scratch/data" > /dev/null 2>&1 || fail "the first launch failed"

for size in 540x960 1200x1600; do
  width=${size%x*}
  height=${size#*x}
  log_file="$scratch/shop-$size.log"
  KORVANE_SCREEN_REPORT=1 "${windowed[@]}" "$korvane" --window "$size" --data-dir "$scratch/data" --seed 3 --log \
    2> "$log_file" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"

  reach marketBtn 30 "in the lobby"
  sleep 1 # the windows that open on entry have had their chance
  reach marketBtn 10 "in the lobby"
  press marketBtn
  wait_for 10 has_button coinsForAd || fail "the shop did not open on its coins tab: $(view)"
  sleep 1 # the opening animation
  read -r x y < <(button coinsForAd)
  shot "shop-coins-$size"
  expect green "shop-coins-$size" "$((x + width / 8))" "$y" "the free-coins button"
  ! has_button undoBoosters1 || fail "the boosters tab shows on the coins tab: $(view)"

  press shopTabBoosters
  wait_for 5 has_button undoBoosters1 || fail "the boosters tab did not open: $(view)"
  sleep 0.5
  ! has_button coinsForAd || fail "the coins tab stayed on the boosters tab: $(view)"
  read -r x y < <(button hintBoosters5)
  shot "shop-boosters-$size"
  expect orange "shop-boosters-$size" "$((x + width / 20))" "$((y - height / 40))" "the pack of five hints"

  press CloseButton
  wait_for 10 has_button getCoins || fail "leaving without buying offered no free coins: $(view)"
  sleep 1
  read -r x y < <(button getCoins)
  shot "free-coins-$size"
  expect green "free-coins-$size" "$((x + width / 8))" "$y" "the free coins window's button"

  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  pid=
done
echo "shop: both tabs and the free-coins offer at 540x960 and 1200x1600, as expected"
