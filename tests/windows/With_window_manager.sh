#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual screen of its own with a window manager
# (openbox), as windows show on a desktop: framed and placed by the manager.
#
#   bash tests/windows/With_window_manager.sh COMMAND [ARGUMENT...]
set -euo pipefail
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bash scripts/deps.sh installs it)" >&2; exit 1; }
done
source "$(dirname "$0")/../Own_screen.sh"
work=$(mktemp -d)
cleanup() {
  [ -n "${manager:-}" ] && kill "$manager" 2>/dev/null || true
  [ -n "${own_screen:-}" ] && kill "$own_screen" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_own_screen "$work"
HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
# The manager is ready once it announces what it supports.
for _ in $(seq 100); do xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_REQUEST_FRAME_EXTENTS && break; sleep 0.1; done
QT_QPA_PLATFORM=xcb "$@"
