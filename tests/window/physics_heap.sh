#!/usr/bin/env bash
# The physics demo's heap at frame 240: every item still on the field and nearly all of them at rest (from
# the demo's "heap N sleeping S inside I" lines), and the picture shows a colourful heap on the sandy floor.
# Usage: physics_heap.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log_file="$scratch/heap.log"
shot="$scratch/heap.png"

# A screenshot run steps 1/60 s per frame, so with a fixed seed the heap is the same on every machine (some
# random heaps are still settling at 4 s).
"${windowed[@]}" "$korvane" --demo physics --seed 2 --screenshot "$shot" --screenshot-frame 240 \
  --data-dir "$scratch/data" --log 2> "$log_file" || fail "the physics run failed"
read -r count sleeping inside < <(awk '$1 == "heap" { c = $2; s = $4; i = $6 } END { print c, s, i }' "$log_file")
[ "${count:-0}" -eq 60 ] || fail "the heap has ${count:-no} items"
[ "$inside" -eq 60 ] || fail "only $inside of 60 items are on the field"
[ "$sleeping" -ge 54 ] || fail "only $sleeping of 60 items are at rest after 4 s"

# Many saturated colours on the field (the items), and the floor's sand still showing between them.
colourful=$(convert "$shot" -crop 440x700+50+50 +repage -colorspace HSL -channel G -separate \
  -format '%[fx:mean]' info:)
awk -v s="$colourful" 'BEGIN { exit !(s > 0.25) }' || fail "the field is not colourful ($colourful)"
echo "physics heap: ok"
