#!/usr/bin/env bash
# korvane-import from the command line: exit codes, one-line reasons, the designers' workbook reproducing
# the packaged configuration and localization tables, and a bad cell leaving the previous output alone.
# Usage: korvane_import_cli.sh KORVANE_IMPORT_BINARY SOURCE_ROOT
set -euo pipefail
tool=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "$1"; exit 1; }

# A successful import says what it did in one line on stdout, and nothing on stderr.
"$tool" --source "csv:$root/design" --out "$work/out" > "$work/ok.out" 2> "$work/ok.err"
[ "$(cat "$work/ok.out")" = "korvane-import: 6 sheets, 337 rows; wrote ConfigTemplate.bytes, Localization/English.csv, Localization/Russian.csv in $work/out" ] ||
  fail "unexpected summary: $(cat "$work/ok.out")"
[ ! -s "$work/ok.err" ] || fail "a successful import wrote to stderr: $(head -c 400 "$work/ok.err")"
cmp -s "$work/out/ConfigTemplate.bytes" "$root/resources/ConfigTemplate.bytes" ||
  fail "resources/ConfigTemplate.bytes differs from what design/ imports to"
diff -r "$work/out/Localization" "$root/resources/Localization" > "$work/tables.diff" ||
  fail "resources/Localization differs from what design/ imports to: $(head -c 400 "$work/tables.diff")"

# A bad cell: exit 1, one line naming sheet and cell, the previous output untouched.
mkdir "$work/bad"
cp "$root"/design/*.csv "$work/bad/"
sed -i '14s/^13,[0-9]*,/13,x,/' "$work/bad/Levels.csv"
set +e
"$tool" --quiet --source "csv:$work/bad" --out "$work/out" 2> "$work/bad.log"; code=$?
set -e
[ "$code" -eq 1 ] || fail "a bad cell gave exit code $code"
[ "$(cat "$work/bad.log")" = "korvane-import: Levels!B14: expected a whole number, found 'x'" ] ||
  fail "unexpected reason: $(cat "$work/bad.log")"
cmp -s "$work/out/ConfigTemplate.bytes" "$root/resources/ConfigTemplate.bytes" || fail "a failed import changed the output"
[ "$(ls -A "$work/out" | tr '\n' ' ')" = "ConfigTemplate.bytes Localization " ] ||
  fail "a failed import left files: $(ls -A "$work/out")"
diff -r "$work/out/Localization" "$root/resources/Localization" > /dev/null || fail "a failed import changed the tables"

# A file that is not a workbook: exit 1 and one line naming it.
echo "not a zip" > "$work/book.xlsx"
set +e
"$tool" --quiet --source "workbook:$work/book.xlsx" --out "$work/out" 2> "$work/book.log"; code=$?
set -e
[ "$code" -eq 1 ] || fail "a damaged workbook gave exit code $code"
grep -q -F "korvane-import: $work/book.xlsx: not a workbook" "$work/book.log" && [ "$(wc -l < "$work/book.log")" -eq 1 ] ||
  fail "unexpected reason: $(cat "$work/book.log")"

# Bad arguments: exit 2 and one line.
for args in "--out $work/x" "--source xls:$work --out $work/x" "--source workbook:$work/book.xls --out $work/x"; do
  set +e
  # shellcheck disable=SC2086
  "$tool" $args 2> "$work/args.log"; code=$?
  set -e
  [ "$code" -eq 2 ] || fail "'$args' gave exit code $code"
  [ "$(wc -l < "$work/args.log")" -eq 1 ] || fail "'$args' gave more than one line"
done
# The online sheet without usable settings: exit 1, one line, nothing written.
printf '{"sheetID": "abc", "clientSecrets": "missing-key.json"}' > "$work/settings.json"
for settings in "$work/none.json" "$work/settings.json"; do
  set +e
  "$tool" --quiet --source "sheets:$settings" --out "$work/online" 2> "$work/online.log"; code=$?
  set -e
  [ "$code" -eq 1 ] || fail "sheets:$settings gave exit code $code"
  [ "$(wc -l < "$work/online.log")" -eq 1 ] && grep -q "^korvane-import: $work/.*\.json: cannot read" "$work/online.log" ||
    fail "sheets:$settings gave no one-line reason naming the file: $(cat "$work/online.log")"
  [ ! -e "$work/online" ] || fail "sheets:$settings wrote output"
done
echo "korvane-import: ok"
