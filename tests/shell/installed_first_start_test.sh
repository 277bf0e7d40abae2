#!/usr/bin/env bash
# From a clean prefix install, `tarnwick` started from / with an empty home folder, on a virtual
# display: the first start makes $HOME/Tarnwick with the sample library, imports it, and after
# the completion message and the notices (answered here with the keys a user would press) the
# main window shows a label. Bounded: each wait gives up after its time.
# Usage: installed_first_start_test.sh BUILD_DIR
set -uo pipefail
. "$(dirname "$0")/../packaging/needs_tool.sh"
. "$(dirname "$0")/virtual_display.sh"
needs_tool cmake Xvfb xdotool xwininfo
build=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tmp=$(mktemp -d)
xpid= ppid=
cleanup() {
  [ -n "$ppid" ] && kill "$ppid" 2>/dev/null && sleep 0.5 && kill -9 "$ppid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

if ! cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"; echo "FAIL: cmake --install failed"; exit 1
fi
mkdir -p "$tmp/home" "$tmp/runtime" && chmod 700 "$tmp/runtime"
home=$tmp/home working=$tmp/home/Tarnwick

start_virtual_display "$tmp/xvfb.log"

# Nothing of this machine's user: the home folder is empty, the configuration folder unset.
(cd / && exec env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$tmp/prefix/bin:/usr/bin:/bin" \
   XDG_RUNTIME_DIR="$tmp/runtime" LANG=C.UTF-8 tarnwick) >"$tmp/program.log" 2>&1 & ppid=$!

# until SECONDS CONDITION...: true once the condition holds, false when the time ran out.
until_true() {
  local limit=$(( $(date +%s) + $1 )); shift
  while ! "$@" 2>/dev/null; do
    [ "$(date +%s)" -ge "$limit" ] && return 1
    kill -0 "$ppid" 2>/dev/null || return 1
    sleep 0.2
  done
}
focused_is() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }
start_count_is() { [ "$(sed -n 6p "$working/twl.ini" | tr -d ' \r')" = "$1" ]; }

# The folder is made and the library imported behind the splash (five seconds at least).
until_true 60 start_count_is 0 || fail "the first start did not import the library (twl.ini: $(sed -n 6p "$working/twl.ini" 2>&1))"
# "Installation has been completed successfully!" has the focus: OK.
if until_true 20 focused_is Tarnwick; then xdotool key Return; else fail "no completion message came up"; fi
# The notices put the focus on "Disagree"; a user goes back to "Agree" and presses it.
if until_true 20 focused_is "Copyright Notices"; then
  xdotool key shift+Tab && sleep 0.3 && xdotool key space
else
  fail "the notices did not come up"
fi
until_true 30 main_window_shown || fail "the main window did not come up"
until_true 10 test -s "$working/working.gif" || fail "no label was loaded (no working picture)"

[ -d "$working" ] || fail "no $working"
diff -r "$tmp/prefix/share/tarnwick/medium/templates" "$working/templates" >/dev/null \
  || fail "the templates of $working are not the sample library's"
for f in sigs small large bg instructions; do [ -d "$working/$f" ] || fail "the working folder lacks $f/"; done
[ -e "$working/copied_from.txt" ] && fail "the installer's note is still there after the import"
[ "$(cat "$home/.config/tarnwick/working-folder" 2>&1)" = "$working" ] \
  || fail "the folder is not remembered: $(cat "$home/.config/tarnwick/working-folder" 2>&1)"
grep -aq '_generic2' "$working/twl.ini" || fail "the label loaded is not the installation's last template"
extra=$(ls -A "$home" | grep -v -x -e .config -e Tarnwick)
[ -z "$extra" ] || fail "the start left more in the home folder: $extra"

if [ "$failures" -ne 0 ]; then
  echo "--- program output"; cat "$tmp/program.log"
  exit 1
fi
echo "first start in $working: the sample library and the main window with a label"
