#!/usr/bin/env bash
# Every program answers --help and --version on standard output and ends with 0, with no
# display at all: not even the offscreen platform is named for them. Every help starts with
# the "Usage: PROGRAM" line the manual page's synopsis is made from; tarnwick's help names
# the program and lists the configuration options; every version line names the program and
# the build's version.
# Usage: command_line_test.sh VERSION PROGRAM...
set -uo pipefail
version=$1
shift
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in "$@"; do
  name=$(basename "$program")
  name=${name%.exe}
  for option in --help -h --version -v; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 \
          timeout 30 "$program" "$option" </dev/null 2>/tmp/cl_err.$$)
    code=$?
    [ "$code" -eq 0 ] || fail "$name $option ended with $code: $(head -c 300 /tmp/cl_err.$$)"
    [ -n "$out" ] || fail "$name $option printed nothing on standard output"
    case $option in
      --version | -v)
        first=$(printf '%s\n' "$out" | head -n 1)
        [[ $first == *"$version"* ]] || fail "$name $option says \"$first\", not the version $version"
        [[ $first == *"$name"* || $name == rs || $name == print_all ]] || fail "$name $option says \"$first\", not its name"
        ;;
      *)
        grep -q -- '--version' <<<"$out" || fail "$name $option does not list --version"
        # The manual page's synopsis: help2man takes it from a first line "Usage: PROGRAM ...".
        first=$(printf '%s\n' "$out" | head -n 1)
        [[ $first =~ ^Usage:\ ([^ ]*/)?$name(\.exe)?(\ |$) ]] \
          || fail "$name $option starts \"$first\", not \"Usage: $name ...\" (no synopsis in its manual page)"
        ;;
    esac
  done
done
rm -f /tmp/cl_err.$$

# The window program: the help lists its configuration, and a help asked beside options the
# program does not know is still only the help.
tarnwick=$1
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 \
      timeout 30 "$tarnwick" --no-such-option --authorMode --help </dev/null 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "tarnwick --no-such-option --authorMode --help ended with $code"
for wanted in 'Usage:' '--authorMode' '--printer=QUEUE' '--updatePublicKey=KEY'; do
  grep -q -- "$wanted" <<<"$out" || fail "tarnwick --help does not show $wanted"
done
# Without help or version the window would start: with no display it cannot, which shows
# that nothing else is answered on the command line alone.
(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 \
  timeout 30 "$tarnwick" --helpme </dev/null >/dev/null 2>&1) 2>/dev/null \
  && fail "tarnwick --helpme ended with 0 without a display"

[ "$failures" -eq 0 ] && echo "every program answers --help and --version"
exit $(( failures > 0 ))
