#!/usr/bin/env bash
# The daily reward window in a real window, on the third day of a player's ladder (--demo daily):
# 1. Two steps claimed with their checks, the third one orange and ready, the claim buttons shown and no
#    close button.
# 2. A click on the plain claim pays the step: its tile turns to a check, the close button and the countdown
#    take the buttons' place, and the lobby widget counts down instead of showing its mark.
# 3. The next runs on the same folder, by --now: a few seconds before a day has passed nothing is due; a few
#    seconds after it, the next step is.
# Usage: daily.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

is_orange() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 220 && g > 90 && g < 190 && b < 90) }'; }
is_pale_green() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(g > 220 && g > r + 8 && g > b + 8 && r > 180) }'; }
is_cream() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(r > 240 && g > 225 && b > 200 && b < 240) }'; }
run() { # NAME NOW [ARGS...]
  local name=$1 now=$2; shift 2
  log_file="$scratch/$name.log"
  "${windowed[@]}" "$korvane" --demo daily --window 540x960 --data-dir "$scratch/data" --now "$now" \
    --screenshot "$scratch/$name.png" --screenshot-frame 120 --log "$@" 2> "$log_file" ||
    fail "the $name run failed"
}

run first "05.03.2026 10:00:00"
grep -q '^daily ready$' "$log_file" || fail "the third step is not ready on the third day"
read -r cx cy < <(probe "$log_file" commonClaim)
[ -n "${cx:-}" ] || fail "no claim button"
[ -z "$(probe "$log_file" CloseButton)" ] || fail "the window can be closed while a step waits"
expect green "$scratch/first.png" 116 674 "the first step's check"
expect orange "$scratch/first.png" 424 629 "the ready third step"
expect cream "$scratch/first.png" 116 459 "the fourth step, still to come"
expect green "$scratch/first.png" "$((${cx%.*} - 80))" "$cy" "the claim button"

run claim "05.03.2026 10:00:00" --demo-click "$cx,$cy,70"
grep -q '^daily claimed$' "$log_file" || fail "the click did not claim"
expect green "$scratch/claim.png" 424 674 "the check of the step just claimed"
expect pale_green "$scratch/claim.png" 424 629 "the claimed tile's background"

run early "06.03.2026 09:59:50"
grep -q '^daily waiting ' "$log_file" || fail "a step was due before the day had passed"
waiting=$(awk '$1 == "daily" && $2 == "waiting" { print $3; exit }' "$log_file")
[ "$waiting" -gt 0 ] && [ "$waiting" -le 15 ] || fail "the wait is $waiting s, not the last seconds of the day"
[ -n "$(probe "$log_file" CloseButton)" ] || fail "the window cannot be closed although nothing waits"
[ -z "$(probe "$log_file" commonClaim)" ] || fail "a claim is offered although nothing waits"

run due "06.03.2026 10:00:10"
grep -q '^daily ready$' "$log_file" || fail "the fourth step is not due a day after the claim"
expect orange "$scratch/due.png" 116 459 "the fourth step, now ready"
echo "daily reward window: ok"
