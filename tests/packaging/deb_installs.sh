#!/usr/bin/env bash
# The .deb of the game, made by CPack from this build and unpacked into a scratch root as dpkg would lay it
# out: it declares the shared libraries the binary links, carries a valid desktop entry, metainfo and icon,
# and the installed binary, started headless, finds its resources from where it was installed and wins
# level 1. With those resources taken away the same binary fails and says so, so a pass means the
# installed copy was the one read.
# Usage: deb_installs.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.txt" 2>&1 ||
  { echo "cpack failed"; cat "$scratch/cpack.txt"; exit 1; }
debs=("$scratch"/out/korvane_*.deb)
[ -f "${debs[0]}" ] || { echo "no korvane_*.deb made"; ls -R "$scratch/out"; exit 1; }
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libopenal libbullet libfreetype libstdc++6; do
  [[ "$depends" == *"$library"* ]] || { echo "Depends lacks $library: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "not in the games section"; exit 1; }

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/korvane usr/share/applications/korvane.desktop usr/share/metainfo/korvane.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/korvane.svg usr/share/icons/hicolor/256x256/apps/korvane.png \
  usr/share/korvane/resources/ConfigTemplate.bytes usr/share/korvane/resources/Fonts/Regular.ttf; do
  [ -e "$root/$file" ] || { echo "the package lacks /$file"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/korvane.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/korvane.metainfo.xml" > "$scratch/as.txt" 2>&1 ||
  { echo "the metainfo does not validate"; cat "$scratch/as.txt"; exit 1; }

run() {
  local data=$1
  mkdir -p "$data"
  timeout 30 env -u KORVANE_RESOURCES "$root/usr/bin/korvane" --headless --bot --bot-levels 1 --data-dir "$data" \
    > "$data/out.txt" 2> "$data/err.txt"
}
code=0
run "$scratch/data" || code=$?
[ "$code" -eq 0 ] || { echo "the installed game exited with $code"; cat "$scratch/data/out.txt" "$scratch/data/err.txt"; exit 1; }
grep -q -E '^bot: 1 of 1 levels won' "$scratch/data/out.txt" ||
  { echo "the installed game did not win level 1"; cat "$scratch/data/out.txt"; exit 1; }

mv "$root/usr/share/korvane/resources" "$root/usr/share/korvane/moved"
code=0
run "$scratch/bare" || code=$?
[ "$code" -eq 1 ] && grep -q 'installed incompletely' "$scratch/bare/err.txt" ||
  { echo "without its resources the installed game exited with $code and did not name the broken install"
    cat "$scratch/bare/err.txt"; exit 1; }
echo "installed from $(basename "$deb"): Depends: $depends"
