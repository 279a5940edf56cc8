# Sourced: wait_until [--quiet] [--every STEP] SECONDS WHAT CMD [ARG...] waits for something to
# happen, SECONDS (whole seconds) at the most, so that no wait of a script is endless. It runs CMD, a
# test that only looks, every STEP seconds (default 0.1) and returns 0 as soon as CMD succeeds; once
# SECONDS have passed without, it says on standard error that WHAT did not come in time and returns
# 1. With --quiet it says nothing: the caller says what a wait in vain means to it. within.sh beside
# it limits one command's run. The x86 virtual machine's image carries a copy (its init waits for
# its display).
wait_until() {
  # Names of their own: CMD sees this function's locals.
  local _wait_quiet='' _wait_step=0.1 _wait_limit _wait_what _wait_deadline
  while :; do
    case "$1" in
      --quiet) _wait_quiet=1; shift ;;
      --every) _wait_step=$2; shift 2 ;;
      *) break ;;
    esac
  done
  _wait_limit=$1 _wait_what=$2
  shift 2
  # Microseconds of the clock; SECONDS counts whole seconds only.
  _wait_deadline=$((${EPOCHREALTIME//[!0-9]/} + _wait_limit * 1000000))
  until "$@"; do
    if [ "${EPOCHREALTIME//[!0-9]/}" -ge "$_wait_deadline" ]; then
      [ -n "$_wait_quiet" ] || echo "$_wait_what did not come within $_wait_limit s" >&2
      return 1
    fi
    sleep "$_wait_step"
  done
}
