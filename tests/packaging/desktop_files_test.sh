#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as built pass the freedesktop.org checkers, and
# both name the program by the same id as the icon does; the build has drawn the screenshot the
# metainfo names, at least as wide as the AppStream guidelines ask (620 pixels).
# Usage: desktop_files_test.sh DESKTOP_FILE METAINFO_FILE APP_ID SCREENSHOT
set -uo pipefail
. "$(dirname "$0")/needs_tool.sh"
needs_tool desktop-file-validate appstreamcli
desktop=$1 metainfo=$2 id=$3 screenshot=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
[ "$(basename "$desktop")" = "$id.desktop" ] || fail "the desktop entry is not named $id.desktop"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=tarnwick" "$desktop" || fail "the desktop entry does not start tarnwick"
for word in label roll piano print; do
  grep -q "^Keywords=.*\b$word\b" "$desktop" || fail "the desktop entry's keywords lack $word"
done

out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
for part in '<description>' '<screenshot ' '<release ' '<content_rating '; do
  grep -q "$part" "$metainfo" || fail "the metainfo has no $part"
done
grep -q "<image>https://.*/$(basename "$screenshot")</image>" "$metainfo" || fail "the metainfo does not name $(basename "$screenshot")"
if [ -f "$screenshot" ]; then
  width=$(od -An -tu1 -j16 -N4 "$screenshot" | awk '{print $3*256+$4}')
  [ "$(head -c 4 "$screenshot" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "$screenshot is no PNG"
  [ "$width" -ge 620 ] || fail "the screenshot is $width pixels wide"
else
  fail "the build drew no $screenshot"
fi

[ "$failures" -eq 0 ] && echo "the desktop entry and the metainfo are valid"
exit $(( failures > 0 ))
