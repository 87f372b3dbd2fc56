#!/usr/bin/env bash
# The bot on the real binary, headless, on an empty data folder: it wins level 1 through real taps (the line of
# the level and the summary), pausing it once on the way, answers its win window and stops once the next level
# is current, so the saved progress has level 1's stars and level 2 current; launched again, it goes on from the
# lobby, where it claims the daily reward, switches the language and back and buys a booster. Twenty levels
# from an empty folder are all won, with the lobby's errands reached through the pause window; thirty show every
# window of the flow; the soak's player ends well on two seeds. Its options are checked like the others: a bad
# count is exit code 2 with one line.
# Usage: bot_run.sh KORVANE_BINARY NRBF_DUMP_BINARY
set -euo pipefail
korvane=$1
dump=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

code=0
"$korvane" --headless --bot --bot-levels 1 --data-dir "$data" > "$data/out.txt" 2> "$data/err.txt" || code=$?
show() { echo "--- stdout ---"; cat "$data/out.txt"; echo "--- stderr ---"; cat "$data/err.txt"; }
[ "$code" -eq 0 ] || { echo "the bot exited with $code"; show; exit 1; }
grep -q -E '^level 1: won, [0-9.]+ s left, [1-3] stars?, 12 taps, 0 boosters, [1-9][0-9]* windows?, 1 pause(, new kinds)?$' "$data/out.txt" ||
  { echo "no line of a won level 1 with its 12 taps and its pause"; show; exit 1; }
grep -q -E '^bot: 1 of 1 levels won, 12 taps, .*, 1 pauses, 0 boosters bought, 0 language switches; ' "$data/out.txt" ||
  { echo "no summary"; show; exit 1; }
[ ! -s "$data/err.txt" ] || { echo "the bot wrote to stderr"; show; exit 1; }
# The run quit as a player closing the game does: the progress is saved.
[ -s "$data/.database/Database.bytes" ] || { echo "no progress saved"; exit 1; }
"$dump" "$data/.database/Database.bytes" | python3 "$here/check_won_levels.py" 1 2

# Launched again on that folder, the game opens in the lobby: the bot plays on from there, level 2 first.
code=0
"$korvane" --headless --bot --bot-levels 2 --data-dir "$data" > "$data/out.txt" 2> "$data/err.txt" || code=$?
[ "$code" -eq 0 ] || { echo "the bot exited with $code from the lobby"; show; exit 1; }
grep -q -E '^level 2: won, ' "$data/out.txt" && grep -q -E '^level 3: won, ' "$data/out.txt" ||
  { echo "levels 2 and 3 were not won from the lobby"; show; exit 1; }
grep -q -E '^bot: 2 of 2 levels won, .*, 1 pauses, 1 boosters bought, 1 language switches; ' "$data/out.txt" ||
  { echo "no summary of the lobby's errands"; show; exit 1; }
grep -q '"localization": "English"' "$data/prefs.json" || { echo "the language did not come back to English"; exit 1; }
# The lobby offered the daily reward, never claimed before, on its way in, and the bot took it.
grep -q '"DailyRewardTimer"' "$data/prefs.json" || { echo "the daily reward was not claimed in the lobby"; exit 1; }

# Twenty levels from an empty folder: the lobby's errands on the way to level 2, through the pause window.
code=0
"$korvane" --headless --bot --bot-levels 20 --data-dir "$data/twenty" > "$data/out.txt" 2> "$data/err.txt" || code=$?
[ "$code" -eq 0 ] || { echo "the bot exited with $code in twenty levels"; show; exit 1; }
grep -q -E '^bot: 20 of 20 levels won, .*, 1 pauses, 1 boosters bought, 1 language switches; ' "$data/out.txt" ||
  { echo "twenty levels were not won with each errand once"; show; exit 1; }
"$dump" "$data/twenty/.database/Database.bytes" | python3 "$here/check_won_levels.py" 20 21

# Thirty levels from a first launch: every window of the flow opened and answered (the four tutorials, the
# rate request, a loss continued through a rewarded advert, a restart), the map scrolled and its current level
# tapped, and the summary of it all.
code=0
"$korvane" --headless --bot --bot-levels 30 --data-dir "$data/thirty" > "$data/out.txt" 2> "$data/err.txt" || code=$?
[ "$code" -eq 0 ] || { echo "the bot exited with $code in thirty levels"; show; exit 1; }
grep -q -E '^bot: 30 of 30 levels won, .*, [1-9][0-9]* continues, 1 restarts, ' "$data/out.txt" ||
  { echo "thirty levels were not won with continues and a restart"; show; exit 1; }
grep -q -E '^bot: 90 stars in 30 levels won; coins earned [1-9][0-9]*, spent [1-9][0-9]*; boosters used: undo [1-9]' "$data/out.txt" ||
  { echo "no stars, coins and boosters in the summary"; show; exit 1; }
grep -q -E '^bot: adverts shown: interstitial [1-9][0-9]*, rewarded [1-9][0-9]*' "$data/out.txt" ||
  { echo "no adverts of both kinds in the summary"; show; exit 1; }
windows=$(grep '^bot: windows opened: ' "$data/out.txt")
for window in "TutorialWindow 4" "WinLevelWindow 30" NewItemsWindow DailyRewardWindow RateOurGameWindow FirstFailWindow \
  PauseWindow SettingsWindow LangWindow MarketWindow; do
  grep -q -E "[:,] $window( [1-9][0-9]*)?(,|\$)" <<< "$windows" || { echo "no $window in: $windows"; show; exit 1; }
done
grep -q -E '^bot: besides: .*map scrolled away and back 1, ' "$data/out.txt" && grep -q 'current level tapped on the map 1' "$data/out.txt" ||
  { echo "the map was not scrolled and its current level tapped"; show; exit 1; }

# The soak's player on a fresh folder: its chaos ends in a close on purpose or in the levels asked for, never in
# a failure; two seeds that play differently.
for seed in 3 4; do
  code=0
  "$korvane" --headless --bot --bot-soak --seed "$seed" --bot-levels 8 --data-dir "$data/soak$seed" > "$data/out.txt" 2> "$data/err.txt" || code=$?
  [ "$code" -eq 0 ] || { echo "the soak's bot exited with $code (seed $seed)"; show; exit 1; }
done

bad_argument() {
  local text=$1 code=0; shift
  "$korvane" --headless "$@" > /dev/null 2> "$data/bad.log" || code=$?
  [ "$code" -eq 2 ] || { echo "korvane $* gave exit code $code"; cat "$data/bad.log"; exit 1; }
  [ "$(wc -l < "$data/bad.log")" -eq 1 ] || { echo "korvane $* gave more than one line"; cat "$data/bad.log"; exit 1; }
  grep -q -F -- "$text" "$data/bad.log" || { echo "korvane $* did not say '$text'"; cat "$data/bad.log"; exit 1; }
}
bad_argument "is not a number of levels" --bot --bot-levels 0
bad_argument "is not a number of levels" --bot --bot-levels five
bad_argument "requires --bot" --bot-levels 3
bad_argument "requires --bot" --bot-soak
echo "bot run: ok"
