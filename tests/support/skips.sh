# Sourced by tests that cannot run without a tool. In CI (CI=true), where every tool is
# installed, a test that would be skipped fails instead; elsewhere it says plainly why it is
# skipped.
#   skip_test REASON   ends the script: exit 77 (ctest's "skipped"), or exit 1 in CI
#   skip_status        the status a skipped check returns: 77, or 1 in CI
skip_status() {
  if [ "${CI:-}" = true ]; then echo 1; else echo 77; fi
}

skip_test() {  # reason...
  if [ "${CI:-}" = true ]; then
    echo "FAIL: CI has every tool, so nothing may be skipped: $*"
  else
    echo "SKIP: $*"
  fi
  exit "$(skip_status)"
}
