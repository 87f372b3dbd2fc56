#!/usr/bin/env bash
# A broken install in a real window: the packaged game tables missing, or there but unreadable (and the player's
# language Russian). Instead of a level the game shows the error window, whose card, warning emblem and button
# are checked on a screenshot; its button, clicked through the X server, closes the game, which ends with 1 and
# names the cause on stderr, as the log does.
# Usage: start_error.sh KORVANE_BINARY RESOURCES_DIR
set -euo pipefail
korvane=$1
resources=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
width=540
height=960
shots=${START_ERROR_SHOTS:-$scratch}
source "$here/taps.sh"

is_white() { [ $(($1 > 245 && $2 > 245 && $3 > 245)) -eq 1 ]; }
is_amber() { [ $(($1 > 200 && $2 > 140 && $3 < 120)) -eq 1 ]; }

# The packaged resources as built, but for the game tables: none, or the bytes given.
broken_install() { # FOLDER [TABLES]
  mkdir -p "$1"
  for entry in "$resources"/*; do
    [ "$(basename "$entry")" = ConfigTemplate.bytes ] || ln -s "$entry" "$1/"
  done
  if [ $# -gt 1 ]; then
    printf '%s' "$2" > "$1/ConfigTemplate.bytes"
  fi
}

check() { # NAME LANGUAGE [TABLES]
  local name=$1 language=$2
  shift 2
  broken_install "$scratch/$name-resources" "$@"
  log_file="$scratch/$name.log"
  LANG=$language LC_ALL=$language KORVANE_RESOURCES="$scratch/$name-resources" KORVANE_SCREEN_REPORT=1 \
    "${windowed[@]}" "$korvane" --window "${width}x$height" --data-dir "$scratch/$name-data" --log 2> "$log_file" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) ||
    fail "$name: no window named Korvane"
  wait_for 20 has_button okButton || fail "$name: no error window: $(view)"
  grep -q 'The game cannot start: its packaged tables are missing or unreadable' "$log_file" ||
    fail "$name: the log does not name the cause"
  ! grep -q 'Enter GameLoopState' "$log_file" || fail "$name: a level started without the tables"
  sleep 1.5 # the window's opening animation
  shot "$name"
  local x y
  read -r x y < <(button okButton)
  expect green "$name" "$((x - 95))" "$y" "the button's face, left of its label"
  expect white "$name" 60 "$((y + 150))" "the card left of the text"
  expect amber "$name" "$((width / 2 - 12))" "$((y + 203))" "the warning emblem, left of its mark"
  press okButton
  local code=0
  timeout 15 tail --pid="$pid" -f /dev/null || fail "$name: the game did not end on the error window's button"
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 1 ] || fail "$name: the game ended with $code, not as a failure"
  grep -q '^korvane: The game cannot start: its packaged tables' "$log_file" || fail "$name: no reason on stderr"
}

check missing C.UTF-8
check unreadable ru_RU.UTF-8 "not a serialised database"
echo "start error: missing and unreadable tables show the error window, and its button closes the game with 1"
