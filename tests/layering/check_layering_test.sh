#!/usr/bin/env bash
# The layering check on a copy of the tree: it passes on the tree as it is, and fails on each
# planted fault, naming the planted line. Usage: check_layering_test.sh <source folder>
set -uo pipefail
source_dir=$1

# file | what is done to it | what the check must say. "+ line" appends the line, "- text"
# drops the line holding the text, "( entry" adds the entry to the check's exception list.
cases=(
  'src/editor/edit_targets.h|+ #include "editor/ui/label_canvas.h"|includes editor/ui/label_canvas.h: the subsystem rules layer includes nothing of the windows and controllers layer above it'
  'src/printing/ui/printing_controller.cpp|+ #include "shell/main_window.h"|includes shell/main_window.h: the windows and controllers layer includes nothing of the shell layer above it'
  'src/platform/clock.h|+ #include "printing/page_canvas.h"|includes printing/page_canvas.h: the seams layer includes nothing of the subsystem rules layer above it'
  'src/platform/message_boxes.h|+ #include "platform/ui/system_boxes.h"|includes platform/ui/system_boxes.h: the seams layer includes nothing of the windows and controllers layer above it'
  'src/document/template_loader.cpp|+ #include "editor/field_rules.h"|includes editor/field_rules.h: the document layer includes nothing of the subsystem rules layer above it'
  'src/workspace/workspace.h|+ #include "shell/application.h"|includes shell/application.h: the document layer includes nothing of the shell layer above it'
  'src/selection/ui/template_browser.cpp|+ #include "editor/ui/label_canvas.h"|includes editor/ui/label_canvas.h: the windows and controller of selection include none of editor'
  'src/editor/ui/editor_panel.h|+ #include "platform/ui/system_boxes.h"|includes platform/ui/system_boxes.h: the windows and controller of editor include none of platform'
  'tools/previews/contact_sheets.h|+ #include "printing/ui/utility_printouts.h"|includes printing/ui/utility_printouts.h: the subsystem rules layer includes nothing of the windows and controllers layer above it'
  'tools/batch/roll_list_import.cpp|+ #include "print_command.h"|includes print_command.h: the subsystem rules layer includes nothing of the shell layer above it'
  'src/online/transfer.h|+ #include <selection/ui/template_browser.h>|includes selection/ui/template_browser.h: the subsystem rules layer includes nothing of the windows and controllers layer above it'
  'src/printing/ui/print_options_panel.h|- platform/ui/window_guard.h|src/printing/ui/print_options_panel.h: a header of the windows and controllers layer includes platform/ui/window_guard.h'
  'scripts/check-layering.sh|( "src/editor/field_rules.cpp" "shell/*"|the exception "src/editor/field_rules.cpp" "shell/*" matches no include any more'
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$source_dir/src" "$source_dir/tools" "$source_dir/scripts" "$work/tree/"
}

failed=0
fail() {
  echo "FAILED: $1" >&2
  failed=1
}

fresh_copy
if ! output=$(bash "$work/tree/scripts/check-layering.sh" 2>&1); then
  fail "the check fails on the tree as it is:"$'\n'"$output"
fi

for row in "${cases[@]}"; do
  IFS='|' read -r file change expected <<<"$row"
  fresh_copy
  target="$work/tree/$file"
  [ -f "$target" ] || { fail "$file: no such file to plant a fault in"; continue; }
  case "$change" in
    '+ '*)
      echo "${change#+ }" >>"$target"
      where="$file:$(wc -l <"$target") " ;;
    '( '*)
      sed -i "/^exceptions=(/a\\  ${change#( }" "$target"
      where= ;;
    '- '*)
      grep -vF -- "${change#- }" "$target" >"$target.new" || true
      cmp -s "$target" "$target.new" && { fail "$file: no line holds ${change#- }"; continue; }
      mv "$target.new" "$target"
      where= ;;
  esac
  if output=$(bash "$work/tree/scripts/check-layering.sh" 2>&1); then
    fail "$file ($change): the check passed"
  elif ! grep -qF -- "$where$expected" <<<"$output"; then
    fail "$file ($change): the check did not say \"$where$expected\" but:"$'\n'"$output"
  elif [ "$(grep -c '^layering: .*includes\|^layering: the exception\|^layering: src/.*: a header' <<<"$output")" -ne 1 ]; then
    fail "$file ($change): the check named more than the planted fault:"$'\n'"$output"
  fi
done

[ "$failed" -eq 0 ] && echo "the check passes on the tree and names each of ${#cases[@]} planted faults"
exit "$failed"
