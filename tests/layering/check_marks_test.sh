#!/usr/bin/env bash
# The marks check on copies of the tree: the tree as it is passes; a write of either mark
# planted outside LabelSession fails the check, which names the file and line; the same
# write inside LabelSession, a comparison and a declared default pass.
#   check_marks_test.sh <source tree>
set -euo pipefail
source_tree=$1
check="$source_tree/scripts/check-marks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$source_tree/src" "$work/tree/src"
  mkdir -p "$work/tree/tests/editor"
  cp "$source_tree/tests/editor/field_commands_test.cpp" "$work/tree/tests/editor/"
}

failed=0
expect() { # expect pass|fail <what> [text the output must hold]
  local want=$1 what=$2 needle=${3:-} out status=0
  out=$(bash "$check" "$work/tree" 2>&1) || status=$?
  if { [ "$want" = pass ] && [ "$status" -ne 0 ]; } || { [ "$want" = fail ] && [ "$status" -eq 0 ]; }; then
    echo "FAILED: $what: expected the check to $want, it said:"; echo "$out"; failed=1
  elif [ -n "$needle" ] && ! grep -qF -- "$needle" <<<"$out"; then
    echo "FAILED: $what: the output does not name $needle:"; echo "$out"; failed=1
  else
    echo "ok: $what"
  fi
}

copy
expect pass "the tree as it is"

cases=(
  "src/editor/field_commands.cpp#    session_.editor.layoutChanged = true;#a controller setting layoutChanged"
  "src/printing/saved_label_file.cpp#    session.savedForLaterMark_ = false;#the saved-for-later mark cleared behind the session"
  "src/document/template_loader.cpp#    ed->layoutChanged |= fontSubstituted;#a compound assignment"
  "tests/editor/field_commands_test.cpp#    session.editor.savedForLaterMark=true;#a test setting the mark without spaces"
)
for c in "${cases[@]}"; do
  IFS='#' read -r file planted what <<<"$c"
  copy
  printf '%s\n' "$planted" >>"$work/tree/$file"
  line=$(wc -l <"$work/tree/$file")
  expect fail "$what" "$file:$line"
done

copy
printf '%s\n' '    layoutChanged_ = true;' >>"$work/tree/src/document/label_document.cpp"
printf '%s\n' '    if (session.layoutChanged() == true || marks.layoutChanged == false) {}' \
  '    bool layoutChanged = false;' >>"$work/tree/src/editor/field_commands.cpp"
expect pass "a write inside LabelSession, comparisons and a declared default"

exit "$failed"
