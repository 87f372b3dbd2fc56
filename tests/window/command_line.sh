#!/usr/bin/env bash
# The window's part of the command line: every malformed request ends with exit code 2 and one line that
# names the problem, before any window opens; a window that cannot open ends with exit code 1 and one line.
# Usage: command_line.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# expect_failure CODE TEXT ARGUMENTS...: the run fails with CODE and one line containing TEXT.
expect_failure() {
  local want=$1 text=$2 code=0; shift 2
  "$korvane" --data-dir "$scratch/data" "$@" > "$scratch/out" 2> "$scratch/err" || code=$?
  [ "$code" -eq "$want" ] || fail "korvane $* exited with $code, not $want: $(cat "$scratch/err")"
  [ "$(wc -l < "$scratch/err")" -eq 1 ] || fail "korvane $* said more than one line: $(cat "$scratch/err")"
  grep -q -F -- "$text" "$scratch/err" || fail "korvane $* did not say '$text': $(cat "$scratch/err")"
}

while IFS='|' read -r text args; do
  [ -n "$text" ] || continue
  # shellcheck disable=SC2086  # the table's arguments are words
  expect_failure 2 "$text" $args
done <<'TABLE'
540x960|--window 540
540x960|--window 0x960
540x960|--window 540x-960
540x960|--window 540x960x2
540x960|--window wide
--screenshot-frame|--screenshot shot.png
--screenshot|--screenshot-frame 60
frame number|--screenshot shot.png --screenshot-frame 0
no folder|--screenshot /nonexistent/shot.png --screenshot-frame 5
--headless|--headless --screenshot shot.png --screenshot-frame 5
after the last frame|--screenshot shot.png --screenshot-frame 50 --frames 10
the demos are render|--demo nonsense
--demo|--demo-click 10,10,5
X,Y,FRAME|--demo render --demo-click 10,10
X,Y,FRAME|--demo render --demo-click 10,10,0
X,Y,FRAME|--demo render --demo-click a,10,3
'sometimes' is not one of|--ads sometimes
TABLE

# Without a display there is no window: one line, exit code 1.
(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; expect_failure 1 "cannot open a window" --demo render --frames 3)

# The headless twin of the demo needs no display at all.
(unset DISPLAY WAYLAND_DISPLAY; "$korvane" --headless --demo render --frames 3 --data-dir "$scratch/data") ||
  fail "the headless demo did not run"
echo "window command line: ok"
