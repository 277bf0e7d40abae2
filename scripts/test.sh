#!/usr/bin/env bash
# The test command: installs what is missing, checks that every include keeps to the layers
# (scripts/check-layering.sh) and that only LabelSession writes the label's marks
# (scripts/check-marks.sh), builds, and runs every test; then a second
# stage builds again with AddressSanitizer and UndefinedBehaviorSanitizer (clang), runs the
# same tests there and runs each fuzz target for a bounded time.
#   scripts/test.sh          both stages
#   scripts/test.sh quick    the first stage only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
export QT_QPA_PLATFORM=offscreen

scripts/install-deps.sh

echo "== layering"
scripts/check-layering.sh
scripts/check-marks.sh

echo "== stage 1: build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WERROR=ON -DTARNWICK_TEST_LINE_TABLES=ON >/dev/null
cmake --build build -j"$jobs"
scripts/start-cups.sh  # a real print queue for the end-to-end printing test
(cd build && ctest --output-on-failure -j"$jobs")

if [ "${1:-}" = quick ]; then
  exit 0
fi

echo "== stage 2: sanitizers and fuzzing"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DTARNWICK_SANITIZE=ON -DTARNWICK_FUZZ=ON -DTARNWICK_BENCH=OFF -DTARNWICK_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-sanitize && ctest --output-on-failure -j"$jobs")

# Each target fuzzes for the full time on a core of its own, as many at once as there are
# build jobs; a target that fails shows the end of its report, and the stage fails once all
# have run.
fuzz_seconds=${TARNWICK_FUZZ_SECONDS:-30}
fuzz_work=$(mktemp -d)
trap 'rm -rf "$fuzz_work"' EXIT
fuzz_failed=()
fuzz_report() { # NAME STATUS
  if [ "$2" -eq 0 ]; then
    echo "fuzzed $1 for ${fuzz_seconds}s"
    tail -n 3 "$fuzz_work/$1.log"
  else
    echo "fuzzing $1 FAILED (status $2)"
    tail -n 60 "$fuzz_work/$1.log"
    fuzz_failed+=("$1")
  fi
}
declare -A fuzz_running=()
fuzz_wait_one() {
  local pid status=0
  wait -n -p pid "${!fuzz_running[@]}" || status=$?
  fuzz_report "${fuzz_running[$pid]}" "$status"
  unset "fuzz_running[$pid]"
}
for target in build-sanitize/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  mkdir "$fuzz_work/$name"
  cp -r "$root/tests/data/fuzz/$name/." "$fuzz_work/$name/" 2>/dev/null || true
  [ "${#fuzz_running[@]}" -lt "$jobs" ] || fuzz_wait_one
  echo "fuzzing $name for ${fuzz_seconds}s"
  "$target" -max_total_time="$fuzz_seconds" -max_len=65536 -print_final_stats=1 "$fuzz_work/$name" \
    >"$fuzz_work/$name.log" 2>&1 &
  fuzz_running[$!]=$name
done
while [ "${#fuzz_running[@]}" -gt 0 ]; do fuzz_wait_one; done
if [ "${#fuzz_failed[@]}" -gt 0 ]; then
  echo "fuzzing failed: ${fuzz_failed[*]}" >&2
  exit 1
fi

echo "== benchmarks (rates and ratios, not pass/fail)"
for b in build/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.05 2>/dev/null | tail -n +4
done
