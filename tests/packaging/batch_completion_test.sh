#!/usr/bin/env bash
# The bash completion of tarnwick-batch offers every command the program's --help names and,
# after a command, every option its part of the help names; it completes --template from the
# working folder's templates and print's names from small/ or large/.
# Usage: batch_completion_test.sh COMPLETION_FILE TARNWICK_BATCH
set -uo pipefail
completion=$1 batch=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=/dev/null
. "$completion"

complete_line() {
  # The words of a command line; the last one is being completed.
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _tarnwick_batch
  printf '%s\n' "${COMPREPLY[@]}"
}

help=$(ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$batch" --help 2>&1)
commands=$(grep -oE '^ +tarnwick-batch [a-z][a-z-]*' <<<"$help" | awk '{print $2}' | sort -u)
[ -n "$commands" ] || fail "the help names no commands"
offered=$(complete_line tarnwick-batch "")
for c in $commands; do
  grep -qx "$c" <<<"$offered" || fail "\"tarnwick-batch <TAB>\" does not offer $c"
  options=$(awk -v c="$c" '$1 == "tarnwick-batch" { inside = ($2 == c) } inside' <<<"$help" \
            | grep -oE -- '--[a-z][a-z-]*' | sort -u)
  offered_options=$(complete_line tarnwick-batch "$c" --)
  for o in $options; do
    grep -qx -- "$o" <<<"$offered_options" || fail "\"tarnwick-batch $c --<TAB>\" does not offer $o"
  done
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/templates" "$work/small"
: >"$work/templates/qrs_100.txc"; : >"$work/templates/qrs_100.twl"; : >"$work/templates/melodee.txc"
: >"$work/small/qrs_100  100482  Twelfth Street Rag"
got=$(complete_line tarnwick-batch import --working "$work" --template q)
[ "$got" = qrs_100 ] || fail "--template q completes to \"$got\", not qrs_100"
got=$(complete_line tarnwick-batch print --working "$work" --small qrs)
[ "$got" = "qrs_100  100482  Twelfth Street Rag" ] || fail "a small label completes to \"$got\""
# The stocks as the program lists them; the large labels' default stock is among them.
got=$(PATH="$(dirname "$batch"):$PATH" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
      complete_line tarnwick-batch calibration-sheet --working "$work" --sheet "Avery 825")
grep -qx "Avery 8254" <<<"$got" || fail "--sheet \"Avery 825\" completes to \"$got\""

[ "$failures" -eq 0 ] && echo "the completion offers every command and option of the help"
exit $(( failures > 0 ))
