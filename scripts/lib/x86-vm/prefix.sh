#!/bin/bash
# The job of the image's first boot (the only one without -snapshot): makes the Wine prefix that
# every later boot starts from, with the settings of the host's test prefix
# (scripts/lib/wineprefix.sh). The environment (WINEPREFIX, WINE, DISPLAY…) is the init's.
set -euo pipefail

rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
started=$SECONDS
echo "prefix: wineboot -i"
# Wine's error lines, so that a failure here says why.
WINEDEBUG=err+all "$WINE" wineboot -i
"$WINESERVER" -w
echo "prefix: wineboot took $((SECONDS - started)) s"

# This Wine does not pick the fonts up from the system folder; without them "MS Sans Serif" falls
# back to a wider font and the window layout changes.
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

# No crash dialog; Wine's virtual desktop (without a window manager every message-box close waits
# 2 s and windows have no frame).
cat >/tmp/settings.reg <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"
REG
"$WINE" regedit /S 'Z:\tmp\settings.reg'
"$WINESERVER" -w

# Prove the prefix is what later boots rely on before it becomes part of the image.
grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg"
grep -q '"Default"="1024x768"' "$WINEPREFIX/user.reg"
[ -f "$WINEPREFIX/drive_c/windows/Fonts/ms_sans_serif.ttf" ]
[ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]
touch "$WINEPREFIX/.vora-ready"
echo "prefix: ready"
