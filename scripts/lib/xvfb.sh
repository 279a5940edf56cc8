# Sourced: start_xvfb starts a virtual display on a free number and exports DISPLAY;
# stop_xvfb stops the one it started.
source "$(dirname "${BASH_SOURCE[0]}")/wait-until.sh"
XVFB_PID=

start_xvfb() {
  local n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -dpi 96 >/dev/null 2>&1 &
    XVFB_PID=$!
    # Another program may take the number first: then this Xvfb ends, and the next number is tried.
    if wait_until --quiet 5 "the display :$n" _xvfb_settled "$n" && [ -e "/tmp/.X11-unix/X$n" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  done
  echo "xvfb: no free display" >&2
  return 1
}

# Whether the display N is there, or the Xvfb started for it has ended.
_xvfb_settled() { [ -e "/tmp/.X11-unix/X$1" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; }

stop_xvfb() {
  [ -n "$XVFB_PID" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
}
