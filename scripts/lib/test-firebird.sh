# Sourced (after on-exit.sh and test-counts.sh): the Firebird server of a test run.
#
#   start_test_firebird CLIENT_DIR   starts the local server (scripts/firebird-server; stopped again
#                                    when the script ends) and exports FIREBIRD=CLIENT_DIR; with
#                                    VORA_FIREBIRD_EXTERNAL=1 uses the running server and the client
#                                    folder VORA_FIREBIRD_CLIENT_DIR (default /tmp/fbc) instead.
#                                    Then proves that the server refuses a wrong password and
#                                    accepts VORA_SYSDBA_PASSWORD, before any result depends on it.
#   check_firebird_server_script     with the server started here: the server script's own checks
#                                    (each stops and restarts it; tests/scripts/firebird-server-restart),
#                                    counted as checks; with an external server, nothing
_test_firebird_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
_test_firebird_own=

start_test_firebird() {
  local client_dir=$1
  export VORA_SYSDBA_PASSWORD=${VORA_SYSDBA_PASSWORD:-masterkey}
  echo "== firebird"
  if [ "${VORA_FIREBIRD_EXTERNAL:-}" = 1 ]; then
    export FIREBIRD=${VORA_FIREBIRD_CLIENT_DIR:-/tmp/fbc}
  else
    export FIREBIRD=$client_dir
    "$_test_firebird_root/scripts/firebird-server" start "$FIREBIRD"
    on_exit "$_test_firebird_root/scripts/firebird-server" stop
    _test_firebird_own=1
  fi
  _prove_password_check
}

check_firebird_server_script() {
  [ -n "$_test_firebird_own" ] || return 0
  local case_name
  for case_name in slow-end lost-pid-file; do
    run_check "firebird-server-$case_name" "$_test_firebird_root/tests/scripts/firebird-server-restart" \
      "$case_name" "$FIREBIRD"
  done
  _prove_password_check
}

_prove_password_check() {
  if fbsvcmgr service_mgr -user sysdba -password "not-$VORA_SYSDBA_PASSWORD" -info_server_version >/dev/null 2>&1; then
    echo "test: the Firebird server accepted a wrong password; refusing to run" >&2
    exit 1
  fi
  fbsvcmgr service_mgr -user sysdba -password "$VORA_SYSDBA_PASSWORD" -info_server_version >/dev/null
}
