# Sourced: the Wine side of a script: a display, the private Wine prefix and a persistent
# wineserver, all stopped again when the script ends (registered with on_exit).
#
#   start_wine_session PREFIX_DIR              on a virtual display of its own
#   start_wine_session PREFIX_DIR --any-display  on DISPLAY when it is reachable, else a virtual one
#
# Afterwards WINE, WINESERVER, WINEPREFIX and DISPLAY are set; own_display=1 when the display is
# the virtual one started here.
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"
_wine_session_lib=$vora_root/scripts/lib
source "$_wine_session_lib/on-exit.sh"
source "$_wine_session_lib/within.sh"
source "$_wine_session_lib/wine-env.sh"
source "$_wine_session_lib/xvfb.sh"
source "$_wine_session_lib/wineprefix.sh"

own_display=

start_wine_session() {
  local prefix=$1 display_choice=${2:-}
  if [ "$display_choice" != --any-display ] || [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    start_xvfb
    own_display=1
    on_exit stop_xvfb
  fi
  make_wineprefix "$prefix"
  # Persistent for the whole script (else every Wine process waits for a new one); one already
  # serving this private prefix is reused. It returns at once.
  "$WINESERVER" -p >/dev/null 2>&1 || true
  on_exit _stop_wineserver
  # The first Wine process starts the prefix's system processes; keep them off our pipes.
  within --quiet 300 "the Wine session's first program" "$WINE" cmd /c exit </dev/null || true
}

# Quiet when no wineserver is left to stop; loud when one does not stop in time.
_stop_wineserver() { within --quiet 60 "stopping the wineserver" "$WINESERVER" -k; }
