#!/usr/bin/env bash
# The booster buttons and the extra cell in the real window, at 540x960:
# 1. Level 1: the three booster buttons locked (grey, with the lock) under the row; the eighth cell closed.
# 2. Level 15 with 3 undo, 0 auto-collect and 2 shuffle: the buttons unlocked, each with its count badge (the
#    plus for none left); auto-collect and shuffle on their blue faces, undo greyed until an item is taken.
# 3. An advert watched 26 s before the level starts: the eighth cell open, its countdown (09:3x) under it.
# The saved progress is seeded between launches; a launch without "FirstOpen" goes straight into the level.
# Usage: boosters.sh KORVANE_BINARY PROGRESS_SEED_BINARY
set -euo pipefail
korvane=$1
seed=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
width=540
height=960
shots=${BOOSTERS_SHOTS:-$scratch}

# Where things are, from the HUD's layout at this width (half a canvas unit per pixel): the buttons' centres
# 76 pixels up, 120 apart around 67 left of the middle; the eighth cell's centre 159 up, 3.5 cells of 62.5
# pixels right of the middle.
button_y=76
buttons_x=(83 203 323)
cell_x=488
cell_y=159

is_grey() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 120 && r < 235 && (r - b) ^ 2 < 900 && (g - b) ^ 2 < 900) }'; }
is_blue() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(b > 180 && b > r + 60) }'; }
is_red() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 200 && r > g + 30 && r > b + 20) }'; }
is_cream() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 235 && g > 215 && b > 180 && r > b + 8) }'; }
# A saved game of its own, as the first launch left it; then the level and stocks, and no "FirstOpen".
prepare() { # NAME LEVEL UNDO HINT SHUFFLE
  cp -r "$scratch/first" "$scratch/$1"
  "$seed" "$scratch/$1/.database/Database.bytes" "$2" "$3" "$4" "$5" || fail "cannot seed $1"
  rm -f "$scratch/$1/.database/Database.bytes.bak"
  python3 - "$scratch/$1/prefs.json" "${6:-}" << 'PY'
import json, sys
path, moment = sys.argv[1], sys.argv[2]
prefs = json.load(open(path))
prefs.pop("FirstOpen", None)
if moment:
    prefs["ExtraCellTimer"] = moment
json.dump(prefs, open(path, "w"), indent=2)
PY
}
shoot() { # NAME [ARGS...]
  local name=$1; shift
  log_file="$scratch/$name.log"
  "${windowed[@]}" "$korvane" --window "${width}x$height" --data-dir "$scratch/$name" --seed 3 \
    --screenshot "$shots/$name.png" --screenshot-frame 150 --log "$@" 2> "$log_file" || fail "the $name run failed"
}

# The first level's new items and the tutorials were seen before, so that no window covers the HUD.
mkdir -p "$scratch/first"
tutorial=UIManagement.GameWindows.TutorialWindow
cat > "$scratch/first/prefs.json" << JSON
{ "UIManagement.GameWindows.NewItemsWindow-1": 1, "$tutorial-Main": 1, "$tutorial-Undo": 1,
  "$tutorial-Hint": 1, "$tutorial-Shuffle": 1 }
JSON
shoot first
for x in "${buttons_x[@]}"; do
  expect grey "$shots/first.png" $((x + 28)) "$button_y" "a locked booster's face"
done
expect grey "$shots/first.png" $((cell_x - 22)) $((cell_y + 22)) "the closed eighth cell"

prepare level15 15 3 0 2
shoot level15
grep -q '^level 15$' "$log_file" || fail "the seeded level did not start"
# Undo waits, greyed, for an item in the row; the other two can be pressed at once.
expect grey "$shots/level15.png" $((${buttons_x[0]} + 28)) "$button_y" "undo with an empty row"
for x in "${buttons_x[@]:1}"; do
  expect blue "$shots/level15.png" $((x + 28)) "$button_y" "an unlocked booster's face"
done
for x in "${buttons_x[@]}"; do
  expect red "$shots/level15.png" $((x + 19)) $((button_y + 19)) "the count badge"
done

prepare extracell 1 3 3 3 "18.12.2026 01:33:34"
shoot extracell --now "18.12.2026 01:34:00"
grep -q '^OpenExtraCell add_video$' "$log_file" || fail "the extra cell did not open"
expect cream "$shots/extracell.png" $((cell_x - 22)) $((cell_y + 22)) "the open eighth cell"
read -r dark light < <(gray_range "$shots/extracell.png" $((cell_x - 20)) $((cell_y - 60)) 40 20)
awk -v d="$dark" -v l="$light" 'BEGIN { exit !(d < 0.55 && l > 0.85) }' ||
  fail "no countdown under the eighth cell (greys $dark to $light)"
echo "boosters: ok"
