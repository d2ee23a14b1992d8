# Sourced by test.sh and scripts/test-windows.sh.
#   run_ctest BUILD_DIR CTEST_ARGUMENT...
# Runs a build's tests through ctest. Fails when a test fails, when ctest finds no tests, when a
# test program lists none (a discovery that came up empty, as it can under Wine), and in CI
# (CI=true), where every tool is installed, when any test was skipped. Prints how many tests
# ran and how many were skipped, and outside CI why each one was.
run_ctest() {  # build_dir ctest_argument...
  local build=$1 status=0 log listed program programs=0 total skipped
  local empty=()
  shift
  log=$(mktemp)
  # The test programs of the build, each of which must list at least one test.
  listed=$(ctest --test-dir "$build" --show-only=json-v1 2>&1 | tr -d '\n' |
    grep -oE '"[^"]*/test_[a-z_]+(\.exe)?"' | tr -d '"' | sed 's|.*/||' | sort -u || true)
  while read -r program; do
    programs=$((programs + 1))
    grep -qxF "$(basename "$program")" <<<"$listed" || empty+=("$(basename "$program")")
  done < <(find "$build/tests" -maxdepth 1 -type f -regextype posix-extended \
    -regex '.*/test_[a-z_]+(\.exe)?' | sort)
  if [ "$programs" = 0 ]; then
    echo "ctest: no test programs in $build/tests"
    status=1
  elif [ ${#empty[@]} -gt 0 ]; then
    echo "ctest: these test programs list no tests: ${empty[*]}"
    status=1
  fi

  # ctest's own status, whatever the caller's shell options say of pipelines.
  { ctest --test-dir "$build" --no-tests=error --output-on-failure "$@" 2>&1
    echo "$?" >"$log.status"; } | tee "$log"
  [ "$(cat "$log.status")" = 0 ] || status=1
  total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  sed -n '/^The following tests did not run:/,/^$/p' "$log" |
    sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \((Skipped|Disabled)\)$/\1/p' >"$log.skipped"
  skipped=$(wc -l <"$log.skipped")
  echo "ctest: ${total:-0} tests in $programs test programs, $skipped skipped"
  if [ "$skipped" -gt 0 ]; then
    if [ "${CI:-}" = true ]; then
      echo "ctest: CI has every tool, so no test may be skipped: $(tr '\n' ' ' <"$log.skipped")"
      status=1
    else
      echo "ctest: skipped, and why:"
      local name
      while read -r name; do
        echo "  $name:"
        awk -v test="$name" '
          /^[0-9]+\/[0-9]+ Test: / { inside = substr($0, index($0, " Test: ") + 7) == test; next }
          inside && $0 == "<end of output>" { inside = 0 }
          inside && (follows || /^SKIP:|: Skipped$/) { print "    " $0; follows = /: Skipped$/; next }
          { follows = 0 }' \
          "$build/Testing/Temporary/LastTest.log"
      done <"$log.skipped"
    fi
  fi
  rm -f "$log" "$log.skipped" "$log.status"
  return "$status"
}
