# Sourced (after test-counts.sh): the two kinds of suite a test run has.
#
#   run_ctest_suite NAME PRESET [CTEST ARGS...]   ctest of a build preset, counted from its JUnit file
#                                                 (build/ctest-NAME.junit.xml; its output in
#                                                 build/ctest-NAME.log)
#   run_check NAME CMD [ARGS...]                  one check: CMD's exit code, counted as one test
#                                                 (passed when 0)
_test_suites_build=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build

run_ctest_suite() {
  local name=$1 preset=$2 junit=$_test_suites_build/ctest-$1.junit.xml
  shift 2
  echo "== tests $name"
  # A file left from an earlier run must not stand in for this one.
  rm -f "$junit"
  ctest --preset "$preset" "$@" --output-junit "$junit" 2>&1 | tee "$_test_suites_build/ctest-$name.log" || true
  count_junit "$name" "$junit"
}

run_check() {
  local name=$1
  shift
  echo "== check $name"
  if "$@"; then
    count_plain "$name" 1 0
  else
    count_plain "$name" 0 1
  fi
}
