#!/bin/bash
# The job of the image's first boot (the only one without -snapshot): makes the Wine prefix that
# every later boot starts from, as the host's test prefix is made (the image carries the host's
# scripts/lib/wineprefix-fill.sh and what it reads). The environment (WINEPREFIX, WINE, DISPLAY…) is
# the init's.
set -euo pipefail
source /opt/vora/wineprefix-fill.sh

rm -rf "$WINEPREFIX"
started=$SECONDS
echo "prefix: making $WINEPREFIX"
fill_wineprefix
# The 32-bit part, which only this prefix needs.
[ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]
echo "prefix: ready after $((SECONDS - started)) s"
