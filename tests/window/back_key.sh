#!/usr/bin/env bash
# The back key (Escape, as an X server key press) on every screen of a real window, at a phone's 540x960 and a
# tablet's 1200x1600. In a level it opens the pause window and a second press closes it: on the first launch,
# which goes straight into level 1, and again after the lobby, whose own back-key listener stays on. In the
# lobby it asks whether to leave; "no", or the back key again, keeps the game. On the level map it goes back
# to the lobby. At the end "yes" on the exit question closes the game, which saves the progress on the way out
# and ends with 0.
# The game names what can be tapped where in "view" lines of its log (KORVANE_SCREEN_REPORT).
# The tablet's size needs a display of at least 1200x1600: on a smaller one the script runs itself again on
# a virtual display of its own.
# Usage: back_key.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
sizes=(540x960 1200x1600)
need_width=1200
need_height=1600

read -r display_width display_height < <(xdotool getdisplaygeometry)
if [ "$display_width" -lt "$need_width" ] || [ "$display_height" -lt "$need_height" ]; then
  [ -z "${BACK_KEY_OWN_DISPLAY:-}" ] || fail "the virtual display is ${display_width}x$display_height"
  BACK_KEY_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 $((need_width + 100))x$((need_height + 100))x24" \
    "$0" "$@"
fi

scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
shots=${BACK_KEY_SHOTS:-$scratch}
source "$here/taps.sh"

gone() { ! has_button "$1"; }
has_items() { field | grep -q '^item:'; }
back() {
  xdotool windowfocus --sync "$window" 2> /dev/null || true
  xdotool key --window "$window" Escape
}
# The lobby with nothing over it: its play button, and still there after the windows of entry had their time.
in_lobby() { # WHAT
  reach playBtn 30 "in the lobby $1"
  sleep 1.5
  reach playBtn 10 "in the lobby $1"
}
# Into the level's play, past the windows that open at its start (new items, a tutorial).
into_level() { # WHAT
  local deadline=$((SECONDS + 40))
  # The windows of the start open only once the items have dropped: play stands when it has for a while.
  until has_items && ! has_button playButton && ! has_button play && sleep 2.5 && has_items &&
    ! has_button playButton && ! has_button play; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$size: no item can be tapped in the level $1: $(view)"
    for answer in playButton play; do
      if has_button "$answer"; then
        sleep 1 # the window has finished opening
        press "$answer"
        sleep 1
        break
      fi
    done
    sleep 0.1
  done
}
# In a level: back opens the pause window, back again closes it and the level goes on.
pause_and_back() { # WHAT
  back
  wait_for 10 has_button continueBtn || fail "$size: the back key in the level $1 opened no pause window: $(view)"
  sleep 1 # its opening animation
  shot "pause-$size"
  back
  wait_for 10 gone continueBtn || fail "$size: the second back key in the level $1 left the pause window open: $(view)"
  wait_for 10 has_items || fail "$size: the level $1 did not go on after the pause window: $(view)"
  sleep 1
}
# Home from a level through its pause window.
home_from_level() {
  back
  wait_for 10 has_button homeBtn || fail "$size: no pause window for the way home: $(view)"
  sleep 1
  press homeBtn
  in_lobby "after the level"
}
lobby_visits() { grep -c '^Scene name Lobby$' "$log_file" || true; }

for size in "${sizes[@]}"; do
  width=${size%x*}
  height=${size#*x}
  log_file="$scratch/back-$size.log"
  KORVANE_SCREEN_REPORT=1 "${windowed[@]}" "$korvane" --window "$size" --data-dir "$scratch/data-$size" \
    --seed 3 --log 2> "$log_file" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) ||
    fail "$size: no window named Korvane"

  # The first launch: level 1 at once, before any lobby.
  into_level "of the first launch"
  pause_and_back "of the first launch"
  home_from_level

  # The lobby: back asks whether to leave; "no" closes the question, and so does the back key.
  back
  wait_for 10 has_button noBtn || fail "$size: the back key in the lobby opened no exit question: $(view)"
  has_button yesBtn || fail "$size: the exit question has no yes: $(view)"
  sleep 1 # its opening animation
  shot "exit-$size"
  press noBtn
  wait_for 10 gone noBtn || fail "$size: no did not close the exit question: $(view)"
  in_lobby "after no"
  back
  wait_for 10 has_button noBtn || fail "$size: the back key in the lobby opened no exit question again: $(view)"
  sleep 1
  back
  wait_for 10 gone noBtn || fail "$size: the back key did not close the exit question: $(view)"
  in_lobby "after the exit question closed by the back key"
  kill -0 "$pid" 2> /dev/null || fail "$size: the game ended without a yes"

  # The level map: back leads to the lobby.
  visits=$(lobby_visits)
  press levelMapBtn
  wait_for 15 bash -c "grep -q '^Scene name LevelMap$' '$log_file'" || fail "$size: the map button opened no map"
  wait_for 15 gone playBtn || fail "$size: the lobby stayed over the map: $(view)"
  sleep 1.5 # the map settles
  back
  wait_for 15 bash -c "[ \$(grep -c '^Scene name Lobby$' '$log_file') -gt $visits ]" ||
    fail "$size: the back key on the map did not lead to the lobby: $(view)"
  in_lobby "after the map"

  # A level from the lobby: the same, with the lobby's listener of the back key about as well.
  press playBtn
  into_level "from the lobby"
  pause_and_back "from the lobby"
  home_from_level

  # Back and yes close the game, which saves on the way out.
  back
  wait_for 10 has_button yesBtn || fail "$size: no exit question at the end: $(view)"
  sleep 1
  saves=$(grep -c 'Save Database' "$log_file" || true)
  press yesBtn
  code=0
  timeout 15 tail --pid="$pid" -f /dev/null || fail "$size: the game did not end on yes"
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || fail "$size: the game ended with $code on yes"
  [ "$(grep -c 'Save Database' "$log_file")" -gt "$saves" ] || fail "$size: the progress was not saved on yes"
  echo "$size: level back + back (first launch and from the lobby), lobby back + no and back + back, map back, yes closed the game with the progress saved"
done
