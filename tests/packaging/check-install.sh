#!/usr/bin/env bash
# Installs the built game into a scratch folder and checks what a desktop
# expects to find: the program beside its tunes and larger pictures, the launcher link, the
# desktop entry, the AppStream data and the theme icons, each valid.
set -euo pipefail
build=$1
prefix=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" >/dev/null
root="$stage$prefix"

fail() { echo "FAIL: $*"; exit 1; }

program="$root/libexec/duomori/duomori"
[ -x "$program" ] || fail "no program at libexec/duomori/duomori"
# The game's tunes, as music/tunes.cmake lists them.
tunes=$(sed -n 's/^set(DUOMORI_TUNES \(.*\))$/\1/p' "$(dirname "$0")/../../music/tunes.cmake")
[ -n "$tunes" ] || fail "no tune list in music/tunes.cmake"
for tune in $tunes; do
  [ -s "$root/libexec/duomori/$tune.mid" ] || fail "$tune.mid is not beside the program"
done
[ -s "$root/libexec/duomori/pictures-2x.rcc" ] || fail "the 130 x 130 pictures are not beside the program"
[ -L "$root/games/duomori" ] || fail "no launcher link games/duomori"
[ "$(readlink -f "$root/games/duomori")" = "$(readlink -f "$program")" ] || fail "the launcher link does not lead to the program"

desktop="$root/share/applications/org.duomori.Duomori.desktop"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx "Exec=$prefix/games/duomori" "$desktop" || fail "desktop entry does not start the installed launcher"
grep -qx "Icon=duomori" "$desktop" || fail "desktop entry names another icon"
grep -qx "Exec=$prefix/games/duomori --no-music" "$desktop" || fail "desktop entry has no action that starts without music"

# The project has no web site: Debian 13's appstreamcli warns of the missing homepage
# (url-homepage-missing), and that warning alone is let through.
status=0
appstream=$(appstreamcli validate --no-net "$root/share/metainfo/org.duomori.Duomori.metainfo.xml" 2>&1) || status=$?
if grep -E '^ *[EW]: ' <<<"$appstream" | grep -qv ' url-homepage-missing$' \
   || { [ "$status" -ne 0 ] && ! grep -q ' url-homepage-missing$' <<<"$appstream"; }; then
  echo "$appstream"
  fail "AppStream data does not validate"
fi

for size in 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/duomori.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "${size}x${size} icon has another size"
done
echo "install layout OK"
