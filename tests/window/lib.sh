# Shared by the window tests: the display, polling with a deadline, the demo's log and the pixels of images.
# Screen points are pixels from the bottom left, as the game counts them; images count rows from the top.

require_display() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "no display: window tests run through scripts/test, which provides a virtual one"
    exit 77
  fi
}

# need_display WIDTH HEIGHT SCRIPT ARGS...: on a display smaller than WIDTHxHEIGHT, runs the script again on a
# virtual display of its own, a little larger, so that no window of the game is shrunk to fit.
need_display() {
  local width=$1 height=$2 display_width display_height
  shift 2
  read -r display_width display_height < <(xdotool getdisplaygeometry)
  if [ "$display_width" -lt "$width" ] || [ "$display_height" -lt "$height" ]; then
    [ -z "${KORVANE_OWN_DISPLAY:-}" ] || fail "the virtual display is ${display_width}x$display_height"
    KORVANE_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 $((width + 100))x$((height + 100))x24" "$@"
  fi
}

# Put before a windowed run of the game. Under the address sanitizer its leak checker stays off there: the
# system's GL driver and D-Bus library keep allocations until exit, in libraries unloaded by then, which it
# cannot tell from ours. Leaks of ours still show in the headless runs. (env execs the game, so $! of a run in
# the background is the game's own process.)
windowed=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")

fail() {
  echo "FAIL: $*"
  if [ -n "${log_file:-}" ] && [ -f "$log_file" ]; then
    echo "--- log ---"; cat "$log_file"
  fi
  exit 1
}

# wait_for SECONDS COMMAND...: runs the command until it succeeds or the time is up.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# probe LOG NAME: "X Y" of a point the demo logged as "probe NAME X Y"; probe_rect LOG NAME: "X Y W H".
probe() { awk -v n="$2" '$1 == "probe" && $2 == n { print $3, $4; exit }' "$1"; }
probe_rect() { awk -v n="$2" '$1 == "probe-rect" && $2 == n { print $3, $4, $5, $6; exit }' "$1"; }

# The image row of a screen point's y in an image of height H.
row_of() { awk -v y="$1" -v h="$2" 'BEGIN { printf "%d", h - 1 - int(y) }'; }

image_size() { identify -format '%w %h' "$1"; }

# pixel IMAGE X Y: "R G B" (0..255) of the pixel at a screen point.
pixel() {
  local height col row
  height=$(identify -format '%h' "$1")
  col=$(awk -v x="$2" 'BEGIN { printf "%d", int(x) }')
  row=$(row_of "$3" "$height")
  convert "$1" -format \
    "%[fx:round(255*p{$col,$row}.r)] %[fx:round(255*p{$col,$row}.g)] %[fx:round(255*p{$col,$row}.b)]\n" info:
}

# expect KIND IMAGE X Y WHAT: fails unless the pixel at the screen point passes the test is_KIND R G B, which
# the script defines for its colours (is_green is here, shared).
expect() {
  local r g b
  read -r r g b < <(pixel "$2" "$3" "$4")
  "is_$1" "$r" "$g" "$b" || fail "$5 at $3,$4 is $r $g $b, not $1"
}
is_green() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(g > 150 && g > r + 40 && g > b + 40) }'; }

# gray_range IMAGE X Y W H: the darkest and the lightest grey (0..1) inside a rectangle of screen points.
gray_range() {
  local height top
  height=$(identify -format '%h' "$1")
  top=$(awk -v y="$3" -v h="$5" -v H="$height" 'BEGIN { printf "%d", H - int(y + h) }')
  convert "$1" -crop "$(printf '%dx%d+%d+%d' "${4%.*}" "${5%.*}" "${2%.*}" "$top")" +repage -colorspace Gray \
    -format '%[fx:minima] %[fx:maxima]\n' info:
}

# Brightness 0..255 of "R G B".
luma() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { printf "%d", 0.299 * r + 0.587 * g + 0.114 * b }'; }
