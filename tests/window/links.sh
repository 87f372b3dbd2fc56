#!/usr/bin/env bash
# The windows that lead out of the game, in a real window at a phone's and a tablet's size:
# 1. The lobby's new-mode button opens the other games: two pictures, one of each game (teal tiles, a yellow
#    orchard morning), side by side.
# 2. The settings' more-games button opens the same window over the settings.
# 3. Level 10 won on a seeded save opens the request to rate the game, with its green button; its close
#    button leads on (past the daily reward's first offer) to the win window, and the request is no longer
#    recorded as shown.
# No link is followed: every button here that would hand one to the system stays untouched.
# Usage: links.sh KORVANE_BINARY PROGRESS_SEED_BINARY   (LINKS_SHOTS=DIR keeps the screenshots)
set -euo pipefail
korvane=$1
seed=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
# The tablet's size needs a display of at least 1200x1600: on a smaller one the script runs itself again on a
# virtual display of its own.
read -r display_width display_height < <(xdotool getdisplaygeometry)
if [ "$display_width" -lt 1200 ] || [ "$display_height" -lt 1600 ]; then
  [ -z "${LINKS_OWN_DISPLAY:-}" ] || fail "the virtual display is ${display_width}x$display_height"
  LINKS_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1300x1700x24" "$0" "$@"
fi
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
shots=${LINKS_SHOTS:-$scratch}
source "$here/taps.sh"

is_teal() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r < 150 && g > 140 && b > 130 && g > r + 50) }'; }
is_yellow() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && g > 170 && b < 170 && r > b + 60) }'; }
is_picture() { is_teal "$@" || is_yellow "$@"; }

# The lobby entry here may also meet a level's tutorial.
reach_answers="commonClaim openButton play CloseButton"

# The two pictures of the window on screen: each one of the games, and not the same one twice.
check_pictures() { # SHOT SIZE
  local half colours=()
  half=$(awk -v w="$width" -v h="$height" 'BEGIN { s = (w / 1080 < h / 1920 ? w / 1080 : h / 1920); printf "%d", 0.35 * 340 * s }')
  for slot in first second; do
    read -r x y < <(button "$slot") || fail "no $slot picture: $(view)"
    expect picture "$1" $((x - half)) $((y + half)) "the $slot picture's top left"
    if expect_quiet teal "$1" $((x - half)) $((y + half)); then colours+=(teal); else colours+=(yellow); fi
  done
  [ "${colours[0]}" != "${colours[1]}" ] || fail "both pictures show the same game on $1"
}
expect_quiet() { local r g b; read -r r g b < <(pixel "$shots/$2.png" "$3" "$4"); "is_$1" "$r" "$g" "$b"; }

"$korvane" --headless --frames 240 --data-dir "$scratch/data" > /dev/null 2>&1 || fail "the first launch failed"
cp -r "$scratch/data" "$scratch/first"

for size in 540x960 1200x1600; do
  width=${size%x*}
  height=${size#*x}
  log_file="$scratch/lobby-$size.log"
  KORVANE_SCREEN_REPORT=1 "${windowed[@]}" "$korvane" --window "$size" --data-dir "$scratch/data" --seed 3 --log \
    2> "$log_file" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"

  reach newModeBtn 30 "in the lobby"
  sleep 1 # the windows that open on entry have had their chance
  reach newModeBtn 10 "in the lobby"
  press newModeBtn
  wait_for 10 has_button first || fail "the new-mode button opened no other games: $(view)"
  sleep 1 # the opening animation
  shot "new-mode-$size"
  check_pictures "new-mode-$size"
  press CloseButton
  wait_for 10 bash -c "! grep '^view ' '$log_file' | tail -n 1 | grep -q 'button:first:'" ||
    fail "the other games did not close: $(view)"

  reach settingsBtn 10 "in the lobby"
  press settingsBtn
  wait_for 10 has_button moreGamesBtn || fail "no settings window: $(view)"
  sleep 1
  press moreGamesBtn
  wait_for 10 has_button first || fail "the more-games button opened no other games: $(view)"
  sleep 1
  shot "more-games-$size"
  check_pictures "more-games-$size"

  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  pid=
done

# Level 10 on a save seeded from the first launch; without "FirstOpen" the launch goes straight into it.
cp -r "$scratch/first" "$scratch/ten"
"$seed" "$scratch/ten/.database/Database.bytes" 10 0 0 0 || fail "cannot seed level 10"
rm -f "$scratch/ten/.database/Database.bytes.bak"
python3 - "$scratch/ten/prefs.json" << 'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
prefs.pop("FirstOpen", None)
json.dump(prefs, open(sys.argv[1], "w"), indent=2)
PY
width=540
height=960
log_file="$scratch/ten.log"
KORVANE_SCREEN_REPORT=1 "${windowed[@]}" "$korvane" --window "${width}x$height" --data-dir "$scratch/ten" --seed 3 \
  --log 2> "$log_file" &
pid=$!
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"
past_start_windows 40
sleep 2 # the heap settles
while [ "$(free_items)" -gt 0 ]; do
  take
  sleep 0.4 # a triple leaves the row
done
wait_for 20 has_button rateUs || fail "no rate request after level 10: $(view)"
sleep 1 # the opening animation
read -r x y < <(button rateUs)
shot rate-request
expect green rate-request $((x + 110)) "$y" "the rate button's face beside its text"
press CloseButton
wait_for 10 bash -c "! grep '^view ' '$log_file' | tail -n 1 | grep -q 'button:rateUs:'" ||
  fail "the rate request did not close: $(view)"
# The daily reward's first offer comes next on this save (a level from the third on won for the first time).
deadline=$((SECONDS + 30))
until has_button nextLevel; do
  [ "$SECONDS" -lt "$deadline" ] || fail "closing the rate request did not lead on to the win window: $(view)"
  for answer in commonClaim CloseButton; do
    if has_button "$answer"; then
      press "$answer"
      sleep 1.5
      break
    fi
  done
  sleep 0.2
done
grep -q '"UIManagement.GameWindows.RateOurGameWindow"' "$scratch/ten/prefs.json" &&
  fail "the closed request is still recorded as shown"
echo "links: the other games from the lobby and the settings at 540x960 and 1200x1600, the rate request after level 10, as expected"
