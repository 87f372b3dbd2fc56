# Shared by the X sessions: what the game's "view" lines (KORVANE_SCREEN_REPORT) say can be tapped where, and
# taps by X clicks on screen points, and screenshots of the window with their pixels checked. Uses $log_file,
# $window, $height and $shots of the session that sources it.

shot() { import -window "$window" "$shots/$1.png" 2> /dev/null || fail "no screenshot $1"; }
expect() { # KIND NAME X Y WHAT
  local r g b
  read -r r g b < <(pixel "$shots/$2.png" "$3" "$4")
  "is_$1" "$r" "$g" "$b" || fail "$5 at $3,$4 is $r $g $b, not $1"
}

view() { grep '^view ' "$log_file" | tail -n 1; }
field() { view | tr ' ' '\n'; }
row() { field | sed -n 's/^row://p'; }
row_length() { row | awk -F, '{ print ($0 == "" ? 0 : NF) }'; }
free_items() { field | sed -n 's/^free://p'; }
# "X Y" of a button by its name, which may hold spaces ("Circle Main").
button() { view | grep -o "button:$1:[0-9.-]*:[0-9.-]*" | awk -F: '{ print $3, $4; exit }'; }
has_button() { [ -n "$(button "$1")" ]; }
row_is() { [ "$(row_length)" -eq "$1" ]; }
# The kind the next tap takes: among the kinds a tap reaches, the one most often in the row, then the most
# reachable one; with a cap, only kinds the row holds fewer than CAP of.
choose() { # [CAP]
  field | awk -F: -v cap="${1:-99}" -v row="$(row)" '
    BEGIN { n = split(row, r, ","); for (i = 1; i <= n; ++i) inRow[r[i]]++ }
    $1 == "item" { reach[$2]++; if (!($2 in at)) at[$2] = $3 " " $4 }
    END {
      best = ""
      for (k in reach) {
        if (inRow[k] + 0 >= cap) continue
        if (best == "" || inRow[k] + 0 > inRow[best] + 0 || (inRow[k] + 0 == inRow[best] + 0 && reach[k] > reach[best])) best = k
      }
      if (best != "") print best, at[best]
    }'
}
click() { # X Y: a screen point, from the bottom left
  xdotool mousemove --window "$window" "$1" $((height - $2)) click 1
}
# A tap that takes an item: the field has one fewer free afterwards.
take() { # [CAP]
  local before kind x y
  before=$(free_items)
  read -r kind x y < <(choose "${1:-}") || fail "no item to tap in: $(view)"
  click "$x" "$y"
  wait_for 10 bash -c "[ \"\$(grep '^view ' '$log_file' | tail -n 1 | tr ' ' '\n' | sed -n 's/^free://p')\" -lt $before ]" ||
    fail "the tap on $kind at $x,$y took nothing"
  taken+=("$kind")
}

# A tap on a named button as the view shows it.
press() { # NAME
  try_press "$1" || fail "no button $1 in: $(view)"
}

try_press() { # NAME: taps it if it shows; false if it does not
  local x y
  read -r x y < <(button "$1") || return 1
  click "$x" "$y"
}

# A tap on a named button once it shows and shows again a moment later: a window's buttons can show for a
# frame as it is made, before its opening (and the new items' placing) holds them back.
settled() { # NAME SECONDS: the button shows, and shows again a moment later (its window has stopped moving)
  wait_for "$2" has_button "$1" && sleep 1.5 && wait_for "$2" has_button "$1"
}

press_settled() { # NAME SECONDS
  settled "$1" "$2" || fail "no settled button $1 in: $(view)"
  press "$1"
}

# Past the windows a level opens at its start (its tutorial, its new items), each answered by its play button
# once it takes a tap, until items can be tapped with no window over them for two seconds.
past_start_windows() { # SECONDS
  local deadline=$((SECONDS + $1)) calm=0 answer
  while [ "$calm" -lt 20 ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the level's start windows did not make way for its items: $(view)"
    calm=$((calm + 1))
    for answer in play playButton; do
      # The report may still show a button whose window the last press is closing: one that is gone a
      # moment later was answered already.
      if has_button "$answer"; then
        if settled "$answer" 3; then
          press "$answer"
          sleep 1
        fi
        calm=0
      fi
    done
    field | grep -q '^item:' || calm=0
    sleep 0.1
  done
}

# Windows that stand over the lobby on their own (a reward that is due, an advert on the way home) are answered
# as a player in a hurry does, until the button looked for shows. A script may set reach_answers to its own
# list; a `size` it loops over leads the failure message.
reach() { # BUTTON SECONDS WHAT
  local deadline=$((SECONDS + $2)) answer
  until has_button "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "${size:+$size: }no $1 $3: $(view)"
    for answer in ${reach_answers:-commonClaim openButton Close CloseButton}; do
      # A closing window's button may still be in the report and gone by the time it is tapped.
      if has_button "$answer" && try_press "$answer"; then
        sleep 1
        break
      fi
    done
    sleep 0.1
  done
}
