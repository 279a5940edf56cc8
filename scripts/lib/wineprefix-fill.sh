# Sourced (after wine-env.sh): fill_wineprefix makes the Wine prefix WINEPREFIX names, an empty or new
# folder, into the one every Wine process of the project runs in, on this machine
# (scripts/lib/wineprefix.sh) and in the x86 virtual machine (its image's first boot; the image
# carries a copy of this file, wine-settings.reg and within.sh):
#   - no crash dialog and Wine's virtual desktop (wine-settings.reg beside this file: without a window
#     manager every message-box close waits 2 s and windows have no frame);
#   - the fonts of fonts-wine copied in (this Wine does not pick them up from the system folder;
#     without them "MS Sans Serif" falls back to a wider font and the window's layout changes).
# Wine's error lines go to standard error, so that a failure says why. Ends with WINEPREFIX/.vora-ready
# once the prefix is proven to hold what later runs rely on.
_wineprefix_fill_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$_wineprefix_fill_lib/within.sh"

# The limits are generous: a few seconds here, minutes in the emulated machine on a busy host (where
# wineboot and the wait after it have taken 5 minutes each).
fill_wineprefix() {
  mkdir -p "$WINEPREFIX"
  WINEDEBUG=err+all within 1800 "making the prefix (wineboot -i)" "$WINE" wineboot -i
  within 1800 "the prefix's first processes" "$WINESERVER" -w
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  within 1800 "importing the prefix's settings" "$WINE" regedit /S "Z:${_wineprefix_fill_lib//\//\\}\\wine-settings.reg"
  within 1800 "the prefix's processes after the import" "$WINESERVER" -w
  grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" &&
    grep -q '"Default"="1024x768"' "$WINEPREFIX/user.reg" &&
    [ -f "$WINEPREFIX/drive_c/windows/Fonts/ms_sans_serif.ttf" ] || {
    echo "the Wine prefix $WINEPREFIX lacks its settings or fonts" >&2
    return 1
  }
  touch "$WINEPREFIX/.vora-ready"
}
