# Sourced by the checks of the scripts (tests/scripts), which report one line a result in the Test
# Anything Protocol's form that run_check counts (test-suites.sh):
#
#   expect WHAT CMD [ARG...]   "ok - WHAT" when CMD succeeds; else "not ok - WHAT" and the last lines
#                              CMD printed (output and errors), each as a comment line "#   ..."
#
# CMD runs in a subshell: what it changes in files stays, its variables do not. Returns 0 either way:
# the result is the line.
expect() {
  local what=$1 output
  shift
  if output=$("$@" 2>&1); then
    echo "ok - $what"
  else
    echo "not ok - $what"
    [ -z "$output" ] || tail -n 5 <<<"$output" | sed 's/^/#   /'
  fi
}
