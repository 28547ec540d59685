# Sourced by the install tests: the tools a test needs, its work folder and how it fails.

# need_tools WHERE TOOL...: skips the test when one of the tools is missing; WHERE says what
# installs them.
need_tools() {
  local where=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" > /dev/null || {
      echo "SKIP: $tool is missing ($where)"
      exit 77
    }
  done
}

# make_work NAME: $work, a folder of the test's own, gone at the end.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/velk-$1-test.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
