#!/usr/bin/env bash
# A first start killed (kill -9) at any moment loses nothing for good: before the folder is
# made, while it is made, during the splash, while the library is imported, and after. After
# each kill the working folder is either not there, or whole with its start count at -1 and
# the installer's note in place, or imported completely with the count at 0 and the note gone;
# the next start, left to run, imports the whole library.
# Usage: interrupted_first_start_test.sh PROGRAM MEDIUM
set -uo pipefail
program=$1 medium=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tmp=$(mktemp -d)
ppid=
trials=()
cleanup() {
  # The trials that still run end their programs as they go.
  [ ${#trials[@]} -gt 0 ] && kill -TERM "${trials[@]}" 2>/dev/null && wait
  rm -rf "$tmp"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
mkdir -p "$tmp/runtime" && chmod 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime
library=$(ls "$medium/templates" | wc -l)

start() { # FOLDER HOME
  HOME=$2 XDG_CONFIG_HOME= "$program" --working "$1" >>"$program_log" 2>&1 & ppid=$!
}
kill_it() { kill -9 "$ppid" 2>/dev/null; wait "$ppid" 2>/dev/null; ppid=; }
count_of() { sed -n 6p "$1/twl.ini" 2>/dev/null | tr -d ' \r'; }
templates_in() { ls "$1/templates" 2>/dev/null | wc -l; }
# until SECONDS CONDITION...: looks every 10 ms, so that the kill lands close after the
# condition without taking a core from the program it waits on.
until_true() {
  local limit=$(( $(date +%s) + $1 )); shift
  while ! "$@" 2>/dev/null; do
    [ "$(date +%s)" -ge "$limit" ] && return 1
    kill -0 "$ppid" 2>/dev/null || return 1
    sleep 0.01
  done
}
at_least_templates() { [ "$(templates_in "$1")" -ge "$2" ]; }
is_imported() { [ "$(count_of "$1")" = 0 ]; }
exists() { [ -e "$1" ]; }

# What a kill may leave: nothing, a made folder waiting for its import, or an imported one.
check_after_kill() { # FOLDER WHEN
  local f=$1 when=$2
  [ -e "$f" ] || return 0
  [ -f "$f/twl.ini" ] || { fail "$when: $f is there without twl.ini: $(ls -A "$f" | tr '\n' ' ')"; return; }
  case "$(count_of "$f")" in
    -1) [ -f "$f/copied_from.txt" ] || fail "$when: the count is -1 but the installer's note is gone" ;;
    0)
      # The note goes right after the count is written; a kill between the two may leave it.
      [ "$(templates_in "$f")" -eq "$library" ] || fail "$when: counted with $(templates_in "$f") of $library template files" ;;
    *) fail "$when: the start count is $(count_of "$f")" ;;
  esac
}

# The next start after a kill, left to run until the import has completed (the completion
# message then waits for an OK that nobody gives).
check_next_start() { # FOLDER HOME WHEN
  local f=$1 home=$2 when=$3
  local imported_before=
  is_imported "$f" && imported_before=1
  start "$f" "$home"
  until_true 120 is_imported "$f" || fail "$when: the next start did not import the library (count $(count_of "$f"))"
  sleep 0.5
  kill_it
  diff -r "$medium/templates" "$f/templates" >/dev/null || fail "$when: the next start left the library incomplete"
  [ -z "$imported_before" ] && [ -e "$f/copied_from.txt" ] && fail "$when: the note is still there after the completed import"
}

# Kill points: a moment after the launch (the folder being made), during the splash, as the
# first templates arrive, half way through the library, and once it is all in.
trial() { # NAME WAIT...
  local name=$1; shift
  local home=$tmp/$name-home f=$tmp/$name-home/Tarnwick
  mkdir -p "$home"
  start "$f" "$home"
  "$@" "$f"
  kill_it
  echo "$name: killed with the count at $(count_of "$f"), $(templates_in "$f") of $library template files in"
  check_after_kill "$f" "$name"
  check_next_start "$f" "$home" "$name"
}
launch() { sleep 0.05; }
splash() { until_true 20 exists "$1/twl.ini"; sleep 1; }
first_templates() { until_true 30 at_least_templates "$1" 1; }
half() { until_true 30 at_least_templates "$1" $((library / 2)); }
all_in() { until_true 30 is_imported "$1"; }

# The trials run side by side, each with its own home folder, program output and report; a
# trial's exit status says whether it failed.
run_trial() { # NAME WAIT
  program_log=$tmp/$1.log
  trap kill_it EXIT
  trap 'exit 1' TERM
  trial "$@"
  exit $((failures > 0))
}
names=(at-launch in-splash first-templates half-way imported)
waits=(launch splash first_templates half all_in)
for i in "${!names[@]}"; do
  run_trial "${names[i]}" "${waits[i]}" >"$tmp/${names[i]}.report" 2>&1 &
  trials+=($!)
done
for i in "${!names[@]}"; do
  wait "${trials[i]}" || failures=$((failures + 1))
  cat "$tmp/${names[i]}.report"
done
trials=()

if [ "$failures" -ne 0 ]; then
  for name in "${names[@]}"; do
    echo "--- program output of $name"; tail -n 40 "$tmp/$name.log"
  done
  exit 1
fi
echo "every kill of a first start left a folder the next start completed"
