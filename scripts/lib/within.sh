# Sourced: within [--quiet] SECONDS WHAT CMD [ARG...] runs CMD with a time limit, so that no wait of a
# script is endless. When the limit ends it (TERM, then KILL 10 s later), it says on standard error
# what did not end in time. With --quiet, CMD's own output is dropped (not that message). Returns
# CMD's exit code: 124 when the limit ended it.
within() {
  local quiet='' limit what rc=0
  [ "$1" != --quiet ] || { quiet=1; shift; }
  limit=$1 what=$2
  shift 2
  if [ -n "$quiet" ]; then
    timeout -k 10 "$limit" "$@" >/dev/null 2>&1 || rc=$?
  else
    timeout -k 10 "$limit" "$@" || rc=$?
  fi
  [ "$rc" -ne 124 ] || echo "$what did not end within $limit s" >&2
  return "$rc"
}
