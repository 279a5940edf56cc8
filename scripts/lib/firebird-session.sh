# Sourced (after on-exit.sh): the Firebird server a script talks to. scripts/test and scripts/run make
# the same decision, here:
#
#   use_or_start_firebird CLIENT_DIR
#       A server already listening on 127.0.0.1:3050 is used (one another run started, or the
#       developer's own); otherwise the local server is started (scripts/firebird-server) and stopped
#       again when the script ends, and VORA_FIREBIRD_STARTED_HERE=1 is exported (the checks that stop
#       and restart the server run only then). Either way it writes the client folder CLIENT_DIR and
#       exports FIREBIRD=CLIENT_DIR and VORA_SYSDBA_PASSWORD (scripts/lib/sysdba-password.sh), then
#       proves that the server refuses a wrong password and accepts that one, before any result
#       depends on it. Every client process must run with that FIREBIRD (see
#       scripts/firebird-client-conf).
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"
source "$vora_root/scripts/lib/within.sh"
source "$vora_root/scripts/lib/sysdba-password.sh"

use_or_start_firebird() {
  local client_dir=$1
  echo "== firebird"
  export FIREBIRD=$client_dir
  if "$vora_root/scripts/firebird-server" status; then
    echo "firebird: using the server already listening on 127.0.0.1:3050"
    "$vora_root/scripts/firebird-client-conf" write "$FIREBIRD"
  else
    "$vora_root/scripts/firebird-server" start "$FIREBIRD"
    on_exit "$vora_root/scripts/firebird-server" stop
    export VORA_FIREBIRD_STARTED_HERE=1
    echo "firebird: started the local server on 127.0.0.1:3050"
  fi
  if _sysdba_login "not-$VORA_SYSDBA_PASSWORD"; then
    echo "firebird: the server accepted a wrong password; refusing to go on" >&2
    return 1
  fi
  _sysdba_login "$VORA_SYSDBA_PASSWORD" ||
    { echo "firebird: the server refuses SYSDBA with VORA_SYSDBA_PASSWORD" >&2; return 1; }
}

_sysdba_login() {
  within --quiet 60 "a SYSDBA login to the Firebird server" \
    fbsvcmgr service_mgr -user sysdba -password "$1" -info_server_version
}
