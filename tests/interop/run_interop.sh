#!/usr/bin/env bash
# Both databases, both directions, against the .NET binary serializer as Mono runs it:
# - a file Mono wrote, read by us, prints what Mono prints reading it;
# - a file we wrote, read by Mono, prints what we print reading it;
# - for the same graph our bytes are Mono's bytes.
# Exits 77 (skipped) when mcs or mono is not installed.
# Usage: run_interop.sh INTEROP_PEER PEER_CS
set -euo pipefail
ours=$1
peer_cs=$2

if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "mcs or mono is not installed: skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The files record the library Assembly-CSharp; the peer must be that assembly to resolve it.
mcs -nologo -out:"$work/Assembly-CSharp.exe" "$peer_cs"
mono_peer() { mono "$work/Assembly-CSharp.exe" "$@"; }

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# same_text WHAT EXPECTED ACTUAL
same_text() {
  if ! diff -u --label expected --label actual "$2" "$3"; then
    fail "$1"
  fi
}

# Shows where two files first differ, with the bytes around that point in each.
show_byte_difference() {
  local a=$1 b=$2 first
  first=$(cmp -l "$a" "$b" 2>/dev/null | awk 'NR == 1 { print $1 }') || true
  if [ -z "$first" ]; then
    echo "  one file is a prefix of the other: $(stat -c %s "$a") bytes (Mono), $(stat -c %s "$b") bytes (ours)"
    return
  fi
  local offset=$((first - 1))
  local from=$(( offset > 32 ? (offset - 32) / 16 * 16 : 0 ))
  printf '  first difference at offset 0x%X (%d); sizes %d (Mono), %d (ours)\n' \
    "$offset" "$offset" "$(stat -c %s "$a")" "$(stat -c %s "$b")"
  echo "  Mono:"; od -A x -t x1z -j "$from" -N 96 "$a" | sed 's/^/    /'
  echo "  ours:"; od -A x -t x1z -j "$from" -N 96 "$b" | sed 's/^/    /'
}

# One row per stream: its name, the command that writes it, the command that reads and prints it.
checks=(
  "progress write-progress read-progress"
  "config write-config read-config"
  "config-distinct-strings write-config-distinct-strings read-config"
)
for row in "${checks[@]}"; do
  read -r name write read <<< "$row"
  mono_file=$work/mono-$name.bytes
  ours_file=$work/ours-$name.bytes
  mono_peer "$write" "$mono_file"
  "$ours" "$write" "$ours_file"

  mono_peer "$read" "$mono_file" > "$work/mono-reads-mono-$name.txt"
  "$ours" "$read" "$ours_file" > "$work/ours-reads-ours-$name.txt"
  # The two peers build the same graph; the comparisons below rely on it.
  same_text "$name: the two peers' graphs differ (Peer.cs and interop_peer.cpp out of step)" \
    "$work/mono-reads-mono-$name.txt" "$work/ours-reads-ours-$name.txt"

  if "$ours" "$read" "$mono_file" > "$work/ours-reads-mono-$name.txt"; then
    same_text "$name: our reading of Mono's file" "$work/mono-reads-mono-$name.txt" "$work/ours-reads-mono-$name.txt"
  else
    fail "$name: we cannot read Mono's file"
  fi

  if mono_peer "$read" "$ours_file" > "$work/mono-reads-ours-$name.txt"; then
    same_text "$name: Mono's reading of our file" "$work/ours-reads-ours-$name.txt" "$work/mono-reads-ours-$name.txt"
  else
    fail "$name: Mono cannot read our file"
  fi

  if ! cmp -s "$mono_file" "$ours_file"; then
    fail "$name: our bytes are not Mono's bytes for the same graph"
    show_byte_difference "$mono_file" "$ours_file"
  fi
done

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "interop with Mono: all checks passed"
