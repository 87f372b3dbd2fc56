#!/usr/bin/env bash
# The windowed game on a machine without a sound device plays silently: the sound libraries' own errors
# stay off stderr, and the game's log says it once. (A machine with a sound card is given none: OpenAL is
# held to ALSA and ALSA to an empty configuration.)
# Usage: sound.sh KORVANE_BINARY
set -euo pipefail
korvane=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
require_display
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

no_device=()
if [ -e /dev/snd ]; then
  : > "$scratch/empty.conf"
  no_device=(env ALSOFT_DRIVERS=alsa "ALSA_CONFIG_PATH=$scratch/empty.conf")
fi

# The first level plays its sounds within its first seconds.
log_file="$scratch/quiet.log"
"${windowed[@]}" "${no_device[@]}" "$korvane" --data-dir "$scratch/data" --frames 120 2> "$log_file" ||
  fail "the run without a sound device failed"
if grep -E -q '^(ALSA lib|AL lib)' "$log_file"; then
  fail "the sound libraries wrote their own errors on stderr"
fi

log_file="$scratch/logged.log"
"${windowed[@]}" "${no_device[@]}" "$korvane" --data-dir "$scratch/data2" --frames 120 --log 2> "$log_file" ||
  fail "the logged run without a sound device failed"
[ "$(grep -c -x 'Warning: no sound device, playing silently' "$log_file")" -eq 1 ] ||
  fail "the log did not say once that there is no sound device"
if grep -E -q '^(ALSA lib|AL lib)' "$log_file"; then
  fail "the sound libraries wrote their own errors into the log's stream"
fi
echo "window sound: ok"
