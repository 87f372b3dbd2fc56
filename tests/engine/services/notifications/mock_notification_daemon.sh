#!/usr/bin/env bash
# Runs the given test program on a private session bus with a mock notification daemon, whose log of calls it
# names in KORVANE_NOTIFICATION_DAEMON_LOG. Skips (77) where dbus-run-session or python3-dbusmock is missing.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  command -v dbus-run-session > /dev/null || { echo "no dbus-run-session (scripts/install-deps)"; exit 77; }
  /usr/bin/python3 -c 'import dbusmock' 2> /dev/null || { echo "no python3-dbusmock (scripts/install-deps)"; exit 77; }
  # The bus's "Failed to set fd limit" notice is harmless.
  exec dbus-run-session -- "$0" --inside "$@"
fi
shift

work=$(mktemp -d)
daemon=""
cleanup() {
  [ -n "$daemon" ] && kill "$daemon" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

/usr/bin/python3 -m dbusmock --session --template notification_daemon > "$work/daemon.log" 2>&1 &
daemon=$!
# The daemon needs a moment to claim its name.
for _ in $(seq 200); do
  dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.freedesktop.Notifications.GetServerInformation > /dev/null 2>&1 && break
  sleep 0.05
done

KORVANE_NOTIFICATION_DAEMON_LOG="$work/daemon.log" "$@"
