#!/usr/bin/env bash
# Input through the real window, and the same scene with and without one.
# 1. A click sent to the X server lands on the floor where the ray from the camera through that pixel meets
#    it ("marker X Z" in the log, checked against the camera the demo logged), and the window then shows the
#    marker there. The shake key S and the back key Escape reach the game too: a shake, then a quit.
# 2. The same click given as --demo-click to a windowed and a headless run puts the scene in the same state:
#    the same camera, probes and marker lines; the windowed run's own screenshot shows the marker.
# Usage: click.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
width=540
height=960

marker_colour() { # R G B: the violet marker, lit or in shade
  [ $(($3 - $2 > 80 && $1 - $2 > 30)) -eq 1 ]
}
marker_shown() { # IMAGE X Y
  local r g b
  read -r r g b < <(pixel "$1" "$2" "$3") && marker_colour "$r" "$g" "$b"
}
window_shows_marker() { # WINDOW X Y: a fresh picture of the window as the X server shows it
  import -window "$1" "$scratch/window.png" 2> /dev/null && marker_shown "$scratch/window.png" "$2" "$3"
}
scene_state() { grep -E '^(camera|probe|probe-rect|marker) ' "$1"; }

# --- 1. a real click ---------------------------------------------------------------------------------------
log_file="$scratch/window.log"
"${windowed[@]}" "$korvane" --demo render --window "${width}x$height" --data-dir "$scratch/data" --log 2> "$log_file" &
pid=$!
wait_for 30 grep -q '^probe click ' "$log_file" || fail "the demo did not start"
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Korvane$' | head -n 1) || fail "no window named Korvane"

read -r sx sy < <(probe "$log_file" click)
wx=$(awk -v x="$sx" 'BEGIN { printf "%d", x + 0.5 }')
wy=$(awk -v y="$sy" -v h="$height" 'BEGIN { printf "%d", h - y + 0.5 }')
screen_y=$((height - wy)) # the game's y of that window row
xdotool mousemove --window "$window" "$wx" "$wy" click 1
wait_for 10 grep -q '^marker ' "$log_file" || fail "the click at $wx,$wy moved no marker"
read -r _ mx mz < <(grep '^marker ' "$log_file" | tail -n 1)
read -r _ cx cy cz _ fov < <(grep '^camera ' "$log_file" | tail -n 1)
# A camera looking straight down: the floor point under a pixel, from the field of view alone.
awk -v sx="$wx" -v sy="$screen_y" -v w="$width" -v h="$height" -v cx="$cx" -v cy="$cy" -v cz="$cz" \
  -v fov="$fov" -v mx="$mx" -v mz="$mz" 'BEGIN {
    t = sin(fov * 3.14159265 / 360) / cos(fov * 3.14159265 / 360)
    ex = cx + (2 * sx / w - 1) * t * (w / h) * cy
    ez = cz + (2 * sy / h - 1) * t * cy
    d = (mx - ex) ^ 2 + (mz - ez) ^ 2
    if (d > 0.01 ^ 2) { printf "expected %.3f %.3f\n", ex, ez; exit 1 }
  }' || fail "the marker went to $mx $mz"
wait_for 10 window_shows_marker "$window" "$wx" "$screen_y" || fail "the window does not show the marker at $wx,$wy"

xdotool windowfocus "$window" 2> /dev/null || true
xdotool key s
wait_for 10 grep -q '^shake$' "$log_file" || fail "the S key gave no shake"
xdotool key Escape
wait_for 10 bash -c "! kill -0 $pid 2> /dev/null" || fail "Escape did not end the demo"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "the demo ended with exit code $code after Escape"
window_state=$(scene_state "$log_file")

# --- 2. the same click, injected, with and without a window ------------------------------------------------
log_file="$scratch/injected.log"
"${windowed[@]}" "$korvane" --demo render --window "${width}x$height" --demo-click "$wx,$screen_y,5" --frames 20 \
  --screenshot "$scratch/injected.png" --screenshot-frame 20 --data-dir "$scratch/data" --log 2> "$log_file" ||
  fail "the windowed run with --demo-click failed"
marker_shown "$scratch/injected.png" "$wx" "$screen_y" || fail "the screenshot after the click shows no marker"
injected_state=$(scene_state "$log_file")
log_file="$scratch/headless.log"
"$korvane" --headless --demo render --window "${width}x$height" --demo-click "$wx,$screen_y,5" --frames 20 \
  --data-dir "$scratch/data" --log 2> "$log_file" || fail "the headless run failed"
headless_state=$(scene_state "$log_file")

[ "$injected_state" = "$window_state" ] ||
  fail "the injected click and the real one differ: $(diff <(echo "$window_state") <(echo "$injected_state"))"
[ "$headless_state" = "$window_state" ] ||
  fail "headless and windowed runs differ: $(diff <(echo "$window_state") <(echo "$headless_state"))"
echo "clicks: ok ($(grep '^marker ' "$log_file"))"
