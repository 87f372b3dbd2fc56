#!/usr/bin/env bash
# nrbf-dump from the command line: a good stream prints as JSON; anything that cannot be read, is not a
# stream, or whose JSON cannot be written ends with exit code 1 and one line, and a huge file is turned
# away without being read whole.
# Usage: nrbf_dump_cli.sh NRBF_DUMP_BINARY FIXTURES_FOLDER
set -euo pipefail
dump=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# The most memory (KiB) the run of a command took.
peak_kib() {
  /usr/bin/python3 - "$@" <<'PY'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}

good=$(ls "$fixtures"/nrbf/runtime_*.nrbf | head -n 1)
"$dump" "$good" > "$work/good.json" || fail "a good stream did not dump"
/usr/bin/python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/good.json" ||
  fail "the dump is not JSON"

# Sparse files: gigabytes long, nothing on the disk.
truncate -s 2G "$work/zeros"
printf '\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00' > "$work/long"
truncate -s 2G "$work/long"
mkdir "$work/folder"

# expect_failure TEXT ARGUMENTS...: exit code 1 and one line on stderr containing TEXT.
expect_failure() {
  local text=$1 code=0; shift
  "$dump" "$@" > /dev/null 2> "$work/err" || code=$?
  [ "$code" -eq 1 ] || fail "nrbf-dump $* exited with $code, not 1: $(cat "$work/err")"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "nrbf-dump $* said more than one line: $(cat "$work/err")"
  grep -q -F -- "$text" "$work/err" || fail "nrbf-dump $* did not say '$text': $(cat "$work/err")"
}

expect_failure "is a folder" "$work/folder"
expect_failure "cannot open the file" "$work/missing"
expect_failure "offset 9: unsupported format version 0.0" "$work/zeros"
expect_failure "longer than the 67108864 bytes a reader accepts" "$work/long"

code=0
"$dump" "$good" > /dev/full 2> "$work/err" || code=$?
[ "$code" -eq 1 ] || fail "writing to a full disk exited with $code"
[ "$(cat "$work/err")" = "nrbf-dump: cannot write the output: No space left on device" ] ||
  fail "writing to a full disk said: $(cat "$work/err")"

# Neither huge file is held in memory: the reader's length limit bounds what is read.
for file in zeros long; do
  peak=$(peak_kib "$dump" "$work/$file")
  [ "$peak" -lt 262144 ] || fail "nrbf-dump of a 2 GB file ($file) took $((peak / 1024)) MiB"
done
echo "nrbf-dump: ok"
