#!/usr/bin/env bash
# The layering check: the core library (file formats and rules, no windows) must not reach
# into the windows. Fails, naming each offending line, when
#   - a file compiled into tarnwick_core (or its header) includes a header whose source is
#     compiled into tarnwick_ui, or
#   - a file in src/document includes anything outside src/document and src/platform.
# The lists come from the folders' CMakeLists.txt, so a file moved between the libraries is
# checked as it is built.
set -euo pipefail
cd "$(dirname "$0")/.."

# "dir/file.cpp" for every source the folder's CMakeLists.txt gives to the library $1.
sources_of() {
  local library=$1 list dir
  for list in src/*/CMakeLists.txt; do
    dir=$(basename "$(dirname "$list")")
    awk -v lib="$library" -v dir="$dir" '
      /target_sources\(/ { inside = index($0, "target_sources(" lib " ") > 0 }
      inside { for (i = 1; i <= NF; ++i) if ($i ~ /\.cpp\)?$/) { f = $i; sub(/\)$/, "", f); print dir "/" f } }
      /\)/ { inside = 0 }' "$list"
  done
}

mapfile -t core < <(sources_of tarnwick_core)
mapfile -t ui < <(sources_of tarnwick_ui)
declare -A ui_header=()
for f in "${ui[@]}"; do ui_header["${f%.cpp}.h"]=1; done

failures=0
report() {
  echo "layering: $1" >&2
  failures=$((failures + 1))
}

# Prints "file:line:header" for each quoted include of the given files.
includes_of() {
  grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$@" 2>/dev/null \
    | sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)".*/\1:\2:\3/' || true
}

core_files=()
for f in "${core[@]}"; do
  core_files+=("src/$f")
  [ -f "src/${f%.cpp}.h" ] && core_files+=("src/${f%.cpp}.h")
done
while IFS=: read -r file line header; do
  [ -n "$file" ] || continue
  if [ -n "${ui_header[$header]:-}" ]; then
    report "$file:$line includes $header, a header of tarnwick_ui"
  fi
done < <(includes_of "${core_files[@]}")

while IFS=: read -r file line header; do
  [ -n "$file" ] || continue
  case "$header" in
    document/* | platform/*) ;;
    */*) report "$file:$line includes $header from outside src/document and src/platform" ;;
  esac
done < <(includes_of src/document/*.h src/document/*.cpp)

if [ "$failures" -gt 0 ]; then
  echo "layering: $failures include(s) cross from the core into the windows" >&2
  exit 1
fi
echo "layering: the core includes nothing of the windows (${#core[@]} core sources checked)"
