# Sourced: window_rect_of_pid PID prints WxH+X+Y, the screen rectangle around every viewable X
# window of process PID on DISPLAY (Wine gives each window of a program an X window, marked with
# the program's _NET_WM_PID, inside its virtual desktop), so a crop keeps a dialog that opened
# over the main window. Fails when the process has no viewable window.
window_rect_of_pid() {
  local pid=$1 id info x y w h left= top= right= bottom=
  for id in $(xwininfo -root -tree | awk '$1 ~ /^0x/ { print $1 }'); do
    [ "$(xprop -id "$id" _NET_WM_PID 2>/dev/null)" = "_NET_WM_PID(CARDINAL) = $pid" ] || continue
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    if [ -z "$left" ]; then
      left=$x top=$y right=$((x + w)) bottom=$((y + h))
    else
      left=$((x < left ? x : left)) top=$((y < top ? y : top))
      right=$((x + w > right ? x + w : right)) bottom=$((y + h > bottom ? y + h : bottom))
    fi
  done
  [ -n "$left" ] || return 1
  echo "$((right - left))x$((bottom - top))+$left+$top"
}
