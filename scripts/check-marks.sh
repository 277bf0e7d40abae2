#!/usr/bin/env bash
# The marks check: the two marks of the label, layoutChanged and the saved-for-later mark,
# are set by LabelSession alone (its edits set them, its named calls clear them), so that what
# makes a label "changed" is decided in one place. Fails, naming each offending line, when a
# file outside src/document/label_document.{h,cpp} assigns to either mark.
#   scripts/check-marks.sh [tree]   checks src, tools, tests and bench of the tree (default: this one)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

folders=()
for d in src tools tests bench; do
  [ -d "$d" ] && folders+=("$d")
done

# A write is an assignment (not a comparison) to a member of either name, with or without the
# session's trailing underscore: "x.layoutChanged = ", "ed->savedForLaterMark_ |= ".
write='(\.|->|\b)(layoutChanged|savedForLaterMark)_?[[:space:]]*([|&^]?=)([^=]|$)'

failures=0
while IFS= read -r hit; do
  file=${hit%%:*}
  case "$file" in
    src/document/label_document.h | src/document/label_document.cpp) continue ;;
  esac
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  # A declaration with its default ("bool layoutChanged = false;") is no write.
  if [[ "$text" =~ ^[[:space:]]*bool[[:space:]]+(layoutChanged|savedForLaterMark)_?[[:space:]]*= ]]; then
    continue
  fi
  echo "marks: $file:$line writes a mark of the label outside LabelSession:$text" >&2
  failures=$((failures + 1))
done < <(grep -rnE --include='*.cpp' --include='*.h' "$write" "${folders[@]}" || true)

if [ "$failures" -gt 0 ]; then
  echo "marks: $failures write(s) of layoutChanged or the saved-for-later mark outside LabelSession; change the label through LabelSession::edit" >&2
  exit 1
fi
echo "marks: layoutChanged and the saved-for-later mark are written only in LabelSession"
