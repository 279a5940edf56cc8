# Sourced after wine-env.sh: make_wineprefix DIR makes a private Wine prefix there (once; a
# finished prefix is kept and reused) and exports WINEPREFIX. Quiet, no crash dialog, Wine's
# virtual desktop (without a window manager every message-box close waits 2 s and windows have no
# frame), and the fonts of fonts-wine copied in (this Wine does not pick them up from the system
# folder; without them "MS Sans Serif" falls back to a wider font).
# DIR must lie inside the repository's build/ folder: an unfinished prefix there is deleted.
_wineprefix_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$_wineprefix_lib/build-folder.sh"

make_wineprefix() {
  export WINEPREFIX=$1
  if [ ! -f "$WINEPREFIX/.vora-ready" ]; then
    remove_under_build "$WINEPREFIX" || return 1
    mkdir -p "$WINEPREFIX"
    _within 600 "making the prefix (wineboot -i)" "$WINE" wineboot -i >/dev/null 2>&1
    _within 300 "the prefix's first processes" "$WINESERVER" -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    _write_prefix_settings
    touch "$WINEPREFIX/.vora-ready"
  fi
}

# The settings named above, imported from a .reg file that this subshell removes however it ends.
_write_prefix_settings() (
  source "$_wineprefix_lib/on-exit.sh"
  local reg
  reg=$(mktemp --suffix=.reg)
  on_exit rm -f "$reg"
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"
REG
  _within 300 "importing the prefix's settings" "$WINE" regedit /S "$(winepath_of "$reg")" >/dev/null 2>&1
  _within 300 "the prefix's processes after the import" "$WINESERVER" -w
)

# _within SECONDS WHAT CMD...: CMD, ended (and the script failed) when it takes longer.
_within() {
  local limit=$1 what=$2 rc=0
  shift 2
  timeout -k 10 "$limit" "$@" || rc=$?
  [ "$rc" -eq 124 ] && echo "wineprefix: $what did not end within $limit s" >&2
  return "$rc"
}

# A Unix path as Wine sees it (drive Z: maps the root).
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
