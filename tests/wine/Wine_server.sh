# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that run many Windows programs under wine.
# start_wine_server starts one wine server for the whole run in $WINEPREFIX
# (made when missing), kept until stop_wine_server: each program then starts
# in a second, and a client that starts while a server times out and shuts
# down is not cut off ("recvmsg: Connection reset by peer").
start_wine_server() {
  wineserver --kill 2>/dev/null && wineserver --wait 2>/dev/null
  mkdir -p "$WINEPREFIX"
  wineserver --persistent
  wineboot --init >/dev/null 2>&1
  return 0
}
stop_wine_server() {
  wineserver --kill 2>/dev/null
  wineserver --wait 2>/dev/null
  return 0
}
