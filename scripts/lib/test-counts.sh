# Sourced: the counts of a test run, one suite at a time, and the closing line.
#
#   count_junit SUITE FILE                  adds the results of a ctest JUnit file (--output-junit)
#   count_plain SUITE PASSED FAILED [SKIPPED]   adds counts that come from elsewhere
#   print_totals                            prints "N passed, N failed" (", N skipped" when some
#                                           were); returns non-zero when any failed
#
# Each count_ prints the suite's own line, "SUITE: N passed, N failed[, N skipped]".
total_passed=0 total_failed=0 total_skipped=0
_test_counts_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

_counts_line() {  # passed failed skipped
  local line="$1 passed, $2 failed"
  [ "$3" -gt 0 ] && line="$line, $3 skipped"
  echo "$line"
}

count_plain() {
  local suite=$1 passed=$2 failed=$3 skipped=${4:-0}
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  total_skipped=$((total_skipped + skipped))
  echo "$suite: $(_counts_line "$passed" "$failed" "$skipped")"
}

# A file that is missing or holds no tests is one failure. ctest writes none when it stops before
# the first test, which a test program that cannot list its tests (gtest_discover_tests) makes it do.
count_junit() {
  local suite=$1 file=$2 counts
  if [ ! -f "$file" ]; then
    echo "test: ctest wrote no results for $suite: a test program that cannot list its tests stops it" >&2
    count_plain "$suite" 0 1
  elif counts=$("$_test_counts_lib/junit-counts" "$file"); then
    # shellcheck disable=SC2086 # three numbers
    count_plain "$suite" $counts
  else
    count_plain "$suite" 0 1
  fi
}

print_totals() {
  _counts_line "$total_passed" "$total_failed" "$total_skipped"
  [ "$total_failed" -eq 0 ]
}
