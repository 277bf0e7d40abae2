#!/usr/bin/env bash
# cpack -G DEB makes tarnwick_VERSION_ARCH.deb holding the six programs, the installation
# medium, the desktop entry, the metainfo, the icons (each PNG of its stated size) and a manual
# page for each program; its dependencies are computed and name the fonts, the key store and
# the sheet database; lintian finds no error in it.
# Usage: debian_package_test.sh BUILD_DIR VERSION APP_ID
set -uo pipefail
. "$(dirname "$0")/needs_tool.sh"
needs_tool cpack dpkg-deb dpkg-shlibdeps lintian
build=$1 version=$2 id=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! (cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1); then
  cat "$out/cpack.log"
  echo "FAIL: cpack -G DEB failed"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$out/tarnwick_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$out"; echo "FAIL: no $deb"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
has() { grep -qx -- "$1" <<<"$contents" || fail "the package lacks $1"; }
programs=(tarnwick tarnwick-batch tarnwick-setup tarnwick-previews tarnwick-sign tarnwick-replace)
for p in "${programs[@]}"; do
  has "/usr/bin/$p"
  has "/usr/share/man/man1/$p.1.gz"
done
has "/usr/share/applications/$id.desktop"
has "/usr/share/metainfo/$id.metainfo.xml"
has "/usr/share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256; do
  has "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
has /usr/share/bash-completion/completions/tarnwick-batch
has /usr/share/doc/tarnwick/copyright
grep -q '^/usr/share/tarnwick/medium/templates/.*\.twl$' <<<"$contents" || fail "the package holds no medium templates"
grep -q '^/usr/share/tarnwick/workfiles/' <<<"$contents" || fail "the package holds no working-folder files"

# What the files hold: PNGs of their sizes, manual pages that name their programs.
dpkg-deb -x "$deb" "$out/root"
for size in 16 22 24 32 48 64 128 256; do
  png="$out/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || continue
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
for p in "${programs[@]}"; do
  page="$out/root/usr/share/man/man1/$p.1.gz"
  [ -f "$page" ] || continue
  zcat "$page" | grep -q '^\.TH "\?'"${p^^}" || fail "the manual page of $p does not name it"
  zcat "$page" | grep -q -- 'version' || fail "the manual page of $p lists no --version"
  zcat "$page" | grep -q '^\.SH SYNOPSIS' || fail "the manual page of $p has no synopsis"
done

# The programs as packaged (stripped) run, and the installer finds the medium the package
# puts beside them.
for p in "${programs[@]}"; do
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$out/root/usr/bin/$p" --version >/dev/null 2>&1 \
    || fail "the packaged $p does not answer --version"
done
if "$out/root/usr/bin/tarnwick-setup" --working "$out/work" --note "$out/work-note.txt" >"$out/setup.log" 2>&1; then
  [ -f "$out/work/twl.ini" ] || fail "the packaged tarnwick-setup made no twl.ini"
  grep -q "$out/root/usr/share/tarnwick/medium" "$out/work-note.txt" 2>/dev/null \
    || fail "the packaged tarnwick-setup's note does not name the packaged medium: $(cat "$out/work-note.txt" 2>&1)"
else
  fail "the packaged tarnwick-setup failed: $(cat "$out/setup.log")"
fi

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for lib in libqt6widgets6 libqt6printsupport6 libqt6network6 libcurl4 libssl3 libcsv3 fonts-liberation qt6-qpa-plugins; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q 'gnome-keyring | kwalletmanager' <<<"$recommends" || fail "Recommends lacks the key store: $recommends"
grep -q '\bglabels-data\b' <<<"$recommends" || fail "Recommends lacks glabels-data: $recommends"

# lintian: no tag of severity error (warnings and notes are shown).
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1)
printf '%s\n' "$lintian_out" | grep -v '^$' | head -n 40
grep -q '^E: ' <<<"$lintian_out" && fail "lintian reports errors"

[ "$failures" -eq 0 ] && echo "$(basename "$deb") holds everything"
exit $(( failures > 0 ))
