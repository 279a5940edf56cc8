# Sourced (after test-counts.sh): the two kinds of suite a test run has.
#
#   run_ctest_suite NAME PRESET [CTEST ARGS...]   ctest of a build preset, counted from its JUnit file
#                                                 (build/ctest-NAME.junit.xml; its output in
#                                                 build/ctest-NAME.log)
#   run_check NAME CMD [ARGS...]                  one check, a command: each line it prints that
#                                                 begins "ok" or "not ok" (the Test Anything
#                                                 Protocol's, "# SKIP" counting as skipped) is one
#                                                 result; a command that prints none is one result,
#                                                 its exit code's. A non-zero exit without a "not ok"
#                                                 line is one failure more.
source "$(dirname "${BASH_SOURCE[0]}")/build-folder.sh"

run_ctest_suite() {
  local name=$1 preset=$2 junit=$vora_build/ctest-$1.junit.xml
  shift 2
  echo "== tests $name"
  # A file left from an earlier run must not stand in for this one.
  remove_under_build "$junit"
  ctest --preset "$preset" "$@" --output-junit "$junit" 2>&1 | tee "$vora_build/ctest-$name.log" || true
  count_junit "$name" "$junit"
}

run_check() {
  local name=$1 output status passed=0 failed=0 skipped=0 line
  shift
  echo "== check $name"
  output=$(mktemp)
  # The command's lines are shown as they come and read again for the count; its exit code comes
  # through a file, whatever pipefail says.
  { rc=0; "$@" 2>&1 || rc=$?; echo "$rc" >"$output.status"; } | tee "$output"
  status=$(cat "$output.status")
  while IFS= read -r line; do
    case "$line" in
      "not ok"*) failed=$((failed + 1)) ;;
      "ok"*"# SKIP"* | "ok"*"# skip"*) skipped=$((skipped + 1)) ;;
      "ok"*) passed=$((passed + 1)) ;;
    esac
  done <"$output"
  rm -f "$output" "$output.status"
  if [ $((passed + failed + skipped)) -eq 0 ]; then
    if [ "$status" -eq 0 ]; then passed=1; else failed=1; fi
  elif [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    echo "$name: ended with exit $status" >&2
    failed=1
  fi
  count_plain "$name" "$passed" "$failed" "$skipped"
}
