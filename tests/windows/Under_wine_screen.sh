#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine on a virtual screen of its own, in a
# Japanese UTF-8 locale (wine's code page 932), and ends with its status.
#
#   bash tests/windows/Under_wine_screen.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../Own_screen.sh"
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine-prefix} WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
work=$(mktemp -d)
cleanup() {
  [ -n "${own_screen:-}" ] && kill "$own_screen" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_own_screen "$work"
wine "$@"
