#!/usr/bin/env bash
# Start to an editable label, as a returning user waits for it: the built `tarnwick` is started
# on a virtual display (Xvfb) in a working folder made by `tarnwick-setup` and already started
# before (its library imported, the notices agreed to for good), and the time from the start of
# the process until the main window shows the loaded label is taken, RUNS times each, without
# and with `quickStart`. Prints the medians and their ratio; not pass/fail.
# Usage: start_to_label.sh BUILD_DIR [RUNS]
set -uo pipefail
. "$(dirname "$0")/../tests/shell/virtual_display.sh"
build=$(cd "$1" && pwd)
runs=${2:-5}
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "start_to_label: needs $tool"; exit 0; }
done

tmp=$(mktemp -d)
xpid= ppid=
cleanup() {
  [ -n "$ppid" ] && kill "$ppid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

start_virtual_display "$tmp/xvfb.log"

working=$tmp/working
mkdir -p "$tmp/home" "$tmp/runtime" && chmod 700 "$tmp/runtime"
"$build/tools/tarnwick-setup" --working "$working" --medium "$build/medium" --note "$tmp/note" \
  >"$tmp/setup.log" 2>&1 || { cat "$tmp/setup.log"; echo "start_to_label: tarnwick-setup failed"; exit 1; }
# What the first start would have done: the library imported, the note gone; then a returning
# user's settings: started five times, the notices agreed to for good.
cp -r "$build/medium/templates/." "$working/templates/" && cp -r "$build/medium/sigs/." "$working/sigs/"
rm -f "$tmp/note"
sed -i '6s/.*/ 5 \r/; 7s/.*/-1 \r/' "$working/twl.ini"

# One start: milliseconds from the process's start to the label on screen, or nothing.
one_start() {
  local began now
  began=$(date +%s%N)
  env -i HOME="$tmp/home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$tmp/runtime" LANG=C.UTF-8 \
    "$build/src/tarnwick" --working "$working" --installerNote="$tmp/note" "$@" >"$tmp/program.log" 2>&1 & ppid=$!
  while kill -0 "$ppid" 2>/dev/null; do
    if main_window_shown; then
      now=$(date +%s%N)
      echo $(( (now - began) / 1000000 ))
      break
    fi
    [ $(( ($(date +%s%N) - began) / 1000000000 )) -ge 30 ] && break
    sleep 0.01
  done
  kill "$ppid" 2>/dev/null; wait "$ppid" 2>/dev/null; ppid=
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

declare -A result
for mode in default quick; do
  opts=()
  [ "$mode" = quick ] && opts=(--quickStart)
  times=()
  for _ in $(seq "$runs"); do
    t=$(one_start "${opts[@]}")
    [ -n "$t" ] && times+=("$t")
  done
  result[$mode]=$(printf '%s\n' "${times[@]}" | median)
  echo "start to an editable label, $mode: median ${result[$mode]:-?} ms of ${#times[@]} starts (${times[*]})"
done
if [ -n "${result[default]}" ] && [ -n "${result[quick]}" ]; then
  awk -v q="${result[quick]}" -v d="${result[default]}" 'BEGIN { printf "quickStart/default: %.3f\n", q / d }'
fi
