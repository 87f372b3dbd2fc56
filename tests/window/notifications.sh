#!/usr/bin/env bash
# The notifications of the real game on a desktop: quitting hands the pending ones to user timers (a stand-in
# systemd-run on PATH records its arguments), the timer's own command shows one from the stored schedule on the
# mock notification daemon, and the next start stops the timers (a stand-in systemctl), after which a timer
# that still fires shows nothing. Run inside mock_notification_daemon.sh, which names the daemon's log.
# Usage: notifications.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
daemon_log=${KORVANE_NOTIFICATION_DAEMON_LOG:?run through mock_notification_daemon.sh}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
data="$scratch/data folder"
mkdir -p "$scratch/bin" "$data"

for helper in systemd-run systemctl; do
  cat > "$scratch/bin/$helper" << 'STANDIN'
#!/bin/sh
for a in "$@"; do printf '%s\n' "$a"; done >> "$KORVANE_CALLS.$(basename "$0")"
echo --end-- >> "$KORVANE_CALLS.$(basename "$0")"
STANDIN
  chmod +x "$scratch/bin/$helper"
done
export PATH="$scratch/bin:$PATH" KORVANE_CALLS="$scratch/calls"

# call FILE N: the arguments of the Nth recorded call (from 1), one per line.
call() { awk -v n="$2" '$0 == "--end--" { c++; next } c == n - 1 { print }' "$1"; }
calls() { grep -c -- '^--end--$' "$1" 2> /dev/null || echo 0; }

log_file="$scratch/first.log"
"${windowed[@]}" "$korvane" --data-dir "$data" --now "15.06.2026 09:00:00" --frames 90 --log 2> "$log_file" ||
  fail "the first run failed"
grep -q "OnApplicationQuit Notifications" "$log_file" || fail "the quit did not reach the notifications"
[ "$(calls "$scratch/calls.systemd-run")" = 5 ] || fail "not five timers: $(cat "$scratch/calls.systemd-run")"
grep -q -e "Come back" -e "waiting" -e "reward" -e "puzzle" "$scratch/calls.systemd-run" &&
  fail "a notification's text reached a command line"
units=()
for n in 1 2 3 4 5; do
  mapfile -t arguments < <(call "$scratch/calls.systemd-run" "$n")
  tail=("${arguments[@]: -6}")
  [ "${arguments[0]}" = --user ] || fail "call $n is not for the user's timers: ${arguments[*]}"
  [ "${tail[*]:2}" = "--notify $n --data-dir $data" ] || fail "call $n runs ${tail[*]}"
  [ "${tail[0]}" = -- ] && [ -x "${tail[1]}" ] || fail "call $n does not start the game: ${tail[*]}"
  units+=("$(printf '%s\n' "${arguments[@]}" | sed -n 's/^--unit=//p')")
done
call "$scratch/calls.systemd-run" 4 | grep -qx -- "--on-calendar=2026-06-29 .* UTC" || fail "the 14-day reminder's time"

# The timer's command, exactly as recorded, shows the stored text on the desktop.
mapfile -t arguments < <(call "$scratch/calls.systemd-run" 2)
command=("${arguments[@]: -5}")
"${windowed[@]}" "${command[@]}" 2> "$scratch/notify.err" || fail "the timer's command failed: $(cat "$scratch/notify.err")"
wait_for 5 grep -q 'Notify "Korvane" 0 "" "Korvane" "We miss you! Come back and play."' "$daemon_log" ||
  fail "the daemon was not shown the reminder: $(cat "$daemon_log")"

# The next start stops those five timers; a timer that fires while the game runs shows nothing and stops itself.
log_file="$scratch/second.log"
"${windowed[@]}" "$korvane" --data-dir "$data" --frames 400 --log 2> "$log_file" &
game=$!
wait_for 20 test -s "$scratch/calls.systemctl" || fail "the second start stopped no timers"
mapfile -t stopped < <(call "$scratch/calls.systemctl" 1)
expected=(--user stop --)
for unit in "${units[@]}"; do expected+=("$unit.timer"); done
[ "${stopped[*]}" = "${expected[*]}" ] || fail "the start stopped '${stopped[*]}', not '${expected[*]}'"
shown=$(grep -c '^[0-9.]* Notify ' "$daemon_log")
"${windowed[@]}" "${command[@]}" || fail "a withdrawn notification's command failed"
[ "$(grep -c '^[0-9.]* Notify ' "$daemon_log")" = "$shown" ] || fail "a notification was shown while the game runs"
[ "$(call "$scratch/calls.systemctl" 2 | tail -1)" = "${units[1]}.timer" ] || fail "the late timer did not stop itself"
wait "$game" || fail "the second run failed"

# The command line of the notification process.
for bad in "--notify 2" "--notify x --data-dir $scratch" "--notify 2 --data-dir $scratch --headless"; do
  code=0
  read -r -a words <<< "$bad"
  "$korvane" "${words[@]}" > /dev/null 2>&1 || code=$?
  [ "$code" = 2 ] || fail "'$bad' ended with $code, not 2"
done
echo "notifications: handed over, shown from the schedule and withdrawn"
