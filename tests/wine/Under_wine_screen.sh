#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine on a virtual screen of its own, in a
# Japanese UTF-8 locale (wine's code page 932), and ends with its status.
#
#   bash tests/wine/Under_wine_screen.sh [--dpi DPI] PROGRAM.exe [ARGUMENT...]
#
# With --dpi, the screen is at that many dots per inch, as Windows' display
# scale sets it (144 is 150 %), in a wine prefix of that scale's own beside
# the usual one; KEL_TEST_SCALE tells the program the scale (1.5).
set -euo pipefail
source "$(dirname "$0")/../Own_screen.sh"
dpi=
if [ "${1:-}" = --dpi ]; then
  dpi=${2:?--dpi needs a number of dots per inch}
  shift 2
fi
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine-prefix}${dpi:+-${dpi}dpi}
export WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
work=$(mktemp -d)
cleanup() {
  [ -n "${own_screen:-}" ] && kill "$own_screen" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_own_screen "$work"
if [ -n "$dpi" ]; then
  KEL_TEST_SCALE=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
  export KEL_TEST_SCALE
  # Where Windows keeps the display scale; a new prefix is made first.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    { echo "could not set LogPixels to $dpi in $WINEPREFIX" >&2; exit 1; }
fi
wine "$@"
