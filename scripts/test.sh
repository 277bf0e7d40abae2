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
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WERROR=ON >/dev/null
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

fuzz_seconds=${TARNWICK_FUZZ_SECONDS:-30}
for target in build-sanitize/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  corpus=$(mktemp -d)
  cp -r "$root/tests/data/fuzz/$name/." "$corpus/" 2>/dev/null || true
  echo "fuzzing $name for ${fuzz_seconds}s"
  "$target" -max_total_time="$fuzz_seconds" -max_len=65536 -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done

echo "== benchmarks (rates and ratios, not pass/fail)"
for b in build/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.05 2>/dev/null | tail -n +4
done
