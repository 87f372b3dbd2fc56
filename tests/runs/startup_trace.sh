#!/usr/bin/env bash
# A first launch with --startup-trace marks its steps in the order they happen, with times that never go
# back, up to the first input the game accepted; without the option nothing is traced.
# Usage: startup_trace.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$korvane" --headless --bot --bot-levels 1 --data-dir "$data/traced" --startup-trace 2> "$data/trace.txt" > /dev/null
grep '^startup ' "$data/trace.txt" > "$data/steps.txt" || { echo "no startup lines"; cat "$data/trace.txt"; exit 1; }

# Times never go back.
awk '{ if (NR > 1 && $2 < last) { print "time goes back at: " $0; bad = 1 } last = $2 } END { exit bad }' "$data/steps.txt"

# The steps that frame a start, in order (each service's Initialization between them).
from=1
for step in "main entered" "platform ready (headless)" "engine ready" "scene Start built" "first frame" \
            "config loaded" "Initialization Services.DataManagementService.IGlobalDatabaseService" \
            "Initialization Services.InputService.IInputService" "scene Game built" "first input accepted"; do
  at=$(tail -n +"$from" "$data/steps.txt" | cut -d' ' -f3- | grep -n -F -x -m1 -- "$step" | cut -d: -f1 || true)
  if [ -z "$at" ]; then
    echo "missing (or out of order): $step"; cat "$data/steps.txt"; exit 1
  fi
  from=$((from + at))
done
if [ "$(grep -c -x 'startup [0-9.]* first input accepted' "$data/steps.txt")" -ne 1 ]; then
  echo "the first input is marked more than once"; exit 1
fi

"$korvane" --headless --bot --bot-levels 1 --data-dir "$data/quiet" 2> "$data/quiet.txt" > /dev/null
if grep -q '^startup ' "$data/quiet.txt"; then
  echo "traced without --startup-trace"; exit 1
fi
echo "startup trace: all checks passed"
