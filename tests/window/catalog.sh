#!/usr/bin/env bash
# The catalog sheet: every item kind drawn once in a grid, and no two kinds alike in outline and shading
# (so they can be told apart without their colours).
# Usage: catalog.sh KORVANE_BINARY CATALOG_CHECK_BINARY
set -euo pipefail
korvane=$1
check=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log_file="$scratch/catalog.log"

"${windowed[@]}" "$korvane" --demo catalog --screenshot "$scratch/sheet.png" --screenshot-frame 30 \
  --data-dir "$scratch/data" --log 2> "$log_file" || fail "the catalog run failed"
grep '^cell ' "$log_file" > "$scratch/cells.txt" || fail "the catalog logged no cells"
[ "$(wc -l < "$scratch/cells.txt")" -ge 42 ] || fail "fewer than 42 kinds on the sheet"
"$check" "$scratch/sheet.png" "$scratch/cells.txt" || fail "kinds on the sheet look alike"
echo "catalog: ok"
