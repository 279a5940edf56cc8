# Sourced: the counts of a test run, one suite at a time, and the closing line. Every count of a run
# goes through count_plain: a ctest suite's and the x86 suite's through count_junit, a check's through
# run_check (test-suites.sh).
#
#   count_plain SUITE PASSED FAILED [SKIPPED]   adds counts and prints the suite's line
#   count_junit SUITE FILE...                   adds the results of JUnit files (ctest --output-junit,
#                                               GoogleTest's --gtest_output=xml) as one suite
#   print_totals                                prints "N passed, N failed" (", N skipped" when some
#                                               were); returns non-zero when any failed
#
# Each count_ prints the suite's own line, "SUITE: N passed, N failed[, N skipped]".
total_passed=0 total_failed=0 total_skipped=0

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

# A file that is missing or holds no tests is one failure: ctest writes none when it stops before the
# first test (a test program that cannot list its tests makes it do so), and a program that ends
# before its results are written leaves none either.
count_junit() {
  local suite=$1 file counts passed=0 failed=0 skipped=0
  shift
  for file in "$@"; do
    if [ -f "$file" ] && counts=$("$(dirname "${BASH_SOURCE[0]}")/junit-counts" "$file"); then
      # shellcheck disable=SC2086 # three numbers
      set -- $counts
      passed=$((passed + $1)) failed=$((failed + $2)) skipped=$((skipped + $3))
    else
      echo "test: $suite: no results in $file" >&2
      failed=$((failed + 1))
    fi
  done
  count_plain "$suite" "$passed" "$failed" "$skipped"
}

print_totals() {
  _counts_line "$total_passed" "$total_failed" "$total_skipped"
  [ "$total_failed" -eq 0 ]
}
