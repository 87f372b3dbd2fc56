#!/usr/bin/env bash
# The new-items window in a real window: a first level that brings two new kinds shows them on two stands in
# the middle of the card (drawn above the window and its darkening), the places for more stay empty, and the
# play button turns green once the items stand ready.
# Usage: new_items.sh KORVANE_BINARY KORVANE_IMPORT DESIGN_DIR RESOURCES_DIR
set -euo pipefail
korvane=$1
import=$2
design=$3
resources=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
width=540
height=960

# The packaged game with a level table whose first level brings two of its kinds as new.
mkdir -p "$scratch/design"
cp "$design"/*.csv "$scratch/design/"
awk -F, 'BEGIN { OFS = "," } NR == 2 { print "1,4,\"Apple_01,Banana_01,Cherry_01,Ball_01\",\"Apple_01,Banana_01\",0"; next } { print }' \
  "$design/Levels.csv" > "$scratch/design/Levels.csv"
"$import" --source "csv:$scratch/design" --out "$scratch/imported" > /dev/null || fail "the import failed"
cp -r "$resources" "$scratch/resources"
cp "$scratch/imported/ConfigTemplate.bytes" "$scratch/resources/ConfigTemplate.bytes"

# The first level's tutorial was seen before: the screenshot's frame counts from the new-items window alone.
shoot() { # NAME FRAME
  log_file="$scratch/$1.log"
  mkdir -p "$scratch/$1-data"
  echo '{ "UIManagement.GameWindows.TutorialWindow-Main": 1 }' > "$scratch/$1-data/prefs.json"
  KORVANE_RESOURCES="$scratch/resources" "${windowed[@]}" "$korvane" --window "${width}x$height" \
    --data-dir "$scratch/$1-data" --screenshot "$scratch/$1.png" --screenshot-frame "$2" --log 2> "$log_file" ||
    fail "the $1 run failed"
  grep -q '^CreateNewItems level 1$' "$log_file" || fail "the first level showed no new items"
}
is_stand() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && g > 190 && b > 150 && r > b + 40) }'; }
is_white() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 245 && g > 245 && b > 245) }'; }
is_green() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(g > 150 && g > r + 60 && g > b + 60) }'; }
expect() { # KIND IMAGE X Y WHAT (screen points, from the bottom left)
  local r g b
  read -r r g b < <(pixel "$2" "$3" "$4")
  "is_$1" "$r" "$g" "$b" || fail "$5 at $3,$4 is $r $g $b, not $1"
}

# The two places side by side across the middle of the card, 133 points apart at this size.
stand_y=482
shoot ready 230
expect stand "$scratch/ready.png" 150 "$stand_y" "the left stand's rim"
expect stand "$scratch/ready.png" 390 "$stand_y" "the right stand's rim"
expect stand "$scratch/ready.png" 203 428 "the left stand below its item"
expect white "$scratch/ready.png" 403 "$stand_y" "the card where a third stand would be"
expect white "$scratch/ready.png" 270 580 "the card where a second row of stands would be"
expect green "$scratch/ready.png" 355 294 "the play button once the items stand ready"

shoot placing 100
read -r r g b < <(pixel "$scratch/placing.png" 355 294)
! is_green "$r" "$g" "$b" || fail "the play button is green while the items are still being placed"
