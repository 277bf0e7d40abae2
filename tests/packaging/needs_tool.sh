# Sourced by the packaging tests: a tool that is missing skips the test on a developer's
# machine (exit 77) and fails it in CI, where scripts/install-deps.sh has installed it.
needs_tool() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 && continue
    if [ "${CI:-}" = true ]; then
      echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 1
    fi
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  done
}
