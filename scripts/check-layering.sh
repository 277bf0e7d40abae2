#!/usr/bin/env bash
# The layering check. The program is built in layers, bottom up:
#
#   0 seams                    src/platform (not platform/ui): the interfaces of every outside effect
#   1 document                 src/document, src/workspace
#   2 subsystem rules          the top of src/editor, printing, selection, online, utilities
#   3 windows and controllers  src/<subsystem>/ui, and the real seams in src/platform/ui
#   4 shell                    src/shell and src/main.cpp: the composition root and the main window
#
# A file includes only its own layer and those below. The windows and controller of one
# subsystem never include those of another (they meet through an interface a lower layer owns,
# wired by the shell). The tools' programs (the files of an add_executable in tools/) stand
# with the shell; every other file of tools/ is built into a library of the core and stands
# with the subsystem rules. Every header of the windows layer and the shell includes
# platform/ui/window_guard.h, which stops it compiling into the core.
#
# Fails naming each offending line. Every .h and .cpp under src/ and tools/ is read.
set -euo pipefail
cd "$(dirname "$0")/.."

# The crossings still allowed: "file pattern" "included header pattern". An entry that no
# longer matches an include fails too, so the list shrinks with the code.
exceptions=(
)

guard=platform/ui/window_guard.h
layer_names=("seams" "document" "subsystem rules" "windows and controllers" "shell")

failures=0
report() {
  echo "layering: $1" >&2
  failures=$((failures + 1))
}

# The files of tools/ named in an add_executable: the tools' programs.
declare -A tool_program=()
while IFS= read -r list; do
  dir=$(dirname "$list")
  while IFS= read -r f; do
    tool_program["$dir/$f"]=1
    tool_program["$dir/${f%.cpp}.h"]=1
  done < <(awk '
      /add_executable\(/ { inside = 1 }
      inside { for (i = 1; i <= NF; ++i) if ($i ~ /\.cpp\)?$/) { f = $i; sub(/\)$/, "", f); print f } }
      inside && /\)/ { inside = 0 }' "$list")
done < <(find tools -name CMakeLists.txt | sort)

# Sets `layer` and `part` (the subsystem, or the tool) of a file of the tree.
place() {
  local f=$1
  part=
  case "$f" in
    src/platform/ui/*) layer=3 part=platform ;;
    src/platform/*) layer=0 ;;
    src/document/* | src/workspace/*) layer=1 ;;
    src/shell/* | src/main.cpp) layer=4 ;;
    src/*/ui/*) layer=3 part=${f#src/} part=${part%%/*} ;;
    src/*/*) layer=2 part=${f#src/} part=${part%%/*} ;;
    tools/*)
      part=${f#tools/} part=tools/${part%%/*}
      if [ -n "${tool_program[$f]:-}" ]; then layer=4; else layer=2; fi ;;
    *) layer= ;;
  esac
}

mapfile -t files < <(find src tools -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
# The includes of every file, read in one pass: "LINE:HEADER" lines under the file's name.
declare -A includes=()
while IFS=: read -r f line header; do
  includes[$f]+=$line:$header$'\n'
done < <(grep -H -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+"|<[a-z_]+/[^>]+>)' "${files[@]}" \
           | sed -E 's/^([^:]+):([0-9]+):[^"<]*["<]([^">]+)[">].*/\1:\2:\3/' || true)
used=()
checked=0
for file in "${files[@]}"; do
  place "$file"
  if [ -z "$layer" ]; then
    report "$file stands in no layer: put it into a folder of src/"
    continue
  fi
  from_layer=$layer from_part=$part
  checked=$((checked + 1))
  guarded=
  while IFS=: read -r line header; do
    [ -n "$line" ] || continue
    [ "$header" = "$guard" ] && guarded=1
    # The header as a file of the tree: from src/, from tools/, or beside the includer.
    if [ -f "src/$header" ]; then
      target=src/$header
    elif [[ $file == tools/* && -f tools/$header ]]; then
      target=tools/$header
    elif [ -f "$(dirname "$file")/$header" ]; then
      target=$(dirname "$file")/$header
    else
      continue # not a file of the tree (a generated header)
    fi
    skip=
    for ((i = 0; i < ${#exceptions[@]}; i += 2)); do
      # shellcheck disable=SC2053 # the entries are patterns
      if [[ $file == ${exceptions[i]} && $header == ${exceptions[i + 1]} ]]; then
        used[i]=1 skip=1
      fi
    done
    [ -n "$skip" ] && continue
    place "$target"
    if [ -z "$layer" ]; then
      continue
    elif [ "$layer" -gt "$from_layer" ]; then
      report "$file:$line includes $header: the ${layer_names[from_layer]} layer includes nothing of the ${layer_names[layer]} layer above it"
    elif [ "$layer" -eq 3 ] && [ "$from_layer" -eq 3 ] && [ "$part" != "$from_part" ] && [ "$header" != "$guard" ]; then
      report "$file:$line includes $header: the windows and controller of $from_part include none of $part"
    elif [[ $part == tools/* && $from_part == tools/* && $part != "$from_part" ]]; then
      report "$file:$line includes $header: one tool includes nothing of another"
    fi
  done <<<"${includes[$file]:-}"
  if [[ $file == *.h && $from_layer -ge 3 && $file == src/* && -z $guarded && $file != "src/$guard" ]]; then
    report "$file: a header of the ${layer_names[from_layer]} layer includes $guard, so that the core cannot include it"
  fi
done

for ((i = 0; i < ${#exceptions[@]}; i += 2)); do
  if [ -z "${used[i]:-}" ]; then
    report "the exception \"${exceptions[i]}\" \"${exceptions[i + 1]}\" matches no include any more: remove it from the list"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "layering: $failures fault(s) in the layers" >&2
  exit 1
fi
echo "layering: every include keeps to the layers ($checked files checked)"
