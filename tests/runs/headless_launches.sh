#!/usr/bin/env bash
# Two headless launches on one data folder: the first goes straight into the first level and records the
# first opening, the game's tables and a new player's progress, and spawns the level's items under its HUD and
# row of cells; the second takes the lobby path. Each is followed to its end: a service, an overlay or a window
# that is not there yet ends only its own step, once, and the loaded scene still gets its UI roots.
# Usage: headless_launches.sh KORVANE_BINARY NRBF_DUMP_BINARY
set -euo pipefail
korvane=$1
dump=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

expect_in_order() {
  local log=$1; shift
  local from=1
  for line in "$@"; do
    local at
    at=$(tail -n +"$from" "$log" | grep -n -F -x -m1 -- "$line" | cut -d: -f1 || true)
    if [ -z "$at" ]; then
      echo "missing (or out of order): $line"; echo "--- log ---"; cat "$log"; exit 1
    fi
    from=$((from + at))
  done
}

# The only failures are those of overlays and windows that are not built yet, each logged once, and the
# remote configuration's dependency check, which the shipped platform services file leaves unavailable.
remote_unavailable='^Error: Could not resolve all remote configuration dependencies: Unavailable[A-Za-z]+$'
expect_only_missing_services() {
  local log=$1
  local unexpected
  unexpected=$(grep -E '^(Exception|Error): ' "$log" \
    | grep -v -E '^Error: No window template of the class UIManagement\.GameWindows\.(TutorialWindow|NewItemsWindow)$' \
    | grep -v -E "$remote_unavailable" || true)
  if [ -n "$unexpected" ]; then
    echo "unexpected failures:"; echo "$unexpected"; echo "--- log ---"; cat "$log"; exit 1
  fi
  local repeated
  repeated=$(grep -E '^Exception: ' "$log" | sort | uniq -d || true)
  if [ -n "$repeated" ]; then echo "logged more than once: $repeated"; exit 1; fi
  # Without remote configuration the level branch stays the one in force: none stored, "Base" played.
  # (The check answers from the client's thread, so a short run on a busy machine may end before it.)
  [ "$(grep -c -E "$remote_unavailable" "$log")" -le 1 ] || { echo "the dependency check failed twice"; exit 1; }
  if grep -q -F '"Korvane_ComplexityBranch"' "$data/prefs.json"; then echo "a branch was stored"; exit 1; fi
}

"$korvane" --headless --data-dir "$data" --frames 300 --log 2> "$data/first.log"
expect_in_order "$data/first.log" \
  "HERE Initialization finished" "HERE start EnterGame" "HERE finish EnterGame" \
  "HERE finish LoadSceneAsync" "HERE start CreateHud" "HERE finish CreateHud" "HERE finish CreateModelHolders" \
  "Enter GameLoopState" "level 1" \
  "HERE start InstantiateUI" "HERE finish InstantiateUI" "HERE finish LoadScene" "12 AllModels count"
expect_only_missing_services "$data/first.log"
grep -q '"FirstOpen": 0' "$data/prefs.json" || { echo "FirstOpen not written"; cat "$data/prefs.json"; exit 1; }
[ "$(grep -c '^Service finish ' "$data/first.log")" -ge 2 ] || { echo "no initialisation pass"; exit 1; }
for file in ConfigTemplate.bytes Database.bytes; do
  [ -s "$data/.database/$file" ] || { echo "no $file in the data folder"; exit 1; }
done
"$dump" "$data/.database/Database.bytes" | python3 "$here/check_progress_dump.py"

"$korvane" --headless --data-dir "$data" --frames 300 --log 2> "$data/second.log"
expect_in_order "$data/second.log" "HERE Initialization finished" "HERE start EnterLobby" "HERE finish EnterLobby" \
  "HERE finish LoadSceneAsync" "HERE start InstantiateUI" "HERE finish InstantiateUI" "HERE finish LoadScene"
expect_only_missing_services "$data/second.log"
if grep -q -F "HERE start EnterGame" "$data/second.log"; then echo "second launch entered the level"; exit 1; fi

# Bad arguments: exit code 2 and one line naming the problem, before anything runs. A data folder that
# cannot take the saves is one: the progress would be lost in silence.
bad_argument() {
  local text=$1 code=0; shift
  "$korvane" --headless --frames 3 "$@" > /dev/null 2> "$data/bad.log" || code=$?
  [ "$code" -eq 2 ] || { echo "korvane $* gave exit code $code"; cat "$data/bad.log"; exit 1; }
  [ "$(wc -l < "$data/bad.log")" -eq 1 ] || { echo "korvane $* gave more than one line"; cat "$data/bad.log"; exit 1; }
  grep -q -F -- "$text" "$data/bad.log" || { echo "korvane $* did not say '$text'"; cat "$data/bad.log"; exit 1; }
}
touch "$data/a-file"
bad_argument "not a whole number" --frames nine
bad_argument "Not a directory" --data-dir "$data/a-file"
bad_argument "Not a directory" --data-dir "$data/a-file/below"
bad_argument "/proc/x" --data-dir /proc/x
bad_argument "an empty name is no folder" --data-dir ""
if [ "$(id -u)" -ne 0 ]; then # root writes in a read-only folder all the same
  mkdir "$data/read-only" && chmod 555 "$data/read-only"
  bad_argument "cannot write in the folder" --data-dir "$data/read-only"
fi
bad_argument "outside the times the game's clock can start from" --now "31.12.9999 23:59:59"
bad_argument "outside the times the game's clock can start from" --now "31.12.1969 23:59:59"
"$korvane" --headless --frames 3 --data-dir "$data/new/folder" --now "31.12.2999 23:59:59" ||
  { echo "a new folder and the last time a clock may start from were refused"; exit 1; }
[ -s "$data/new/folder/.database/Database.bytes" ] || { echo "nothing saved in a new folder"; exit 1; }
echo "headless launches: ok"
