#!/usr/bin/env bash
# Runs a command on a virtual screen of its own with a window manager
# (openbox), as windows show on a desktop: framed and placed by the manager.
#
#   bash tests/app/With_window_manager.sh COMMAND [ARGUMENT...]
set -euo pipefail
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bash scripts/deps.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
cleanup() {
  [ -n "${manager:-}" ] && kill "$manager" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The first free display from :120 on; Xvfb tells the one it took.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
# The manager is ready once it announces what it supports.
for _ in $(seq 100); do xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_REQUEST_FRAME_EXTENTS && break; sleep 0.1; done
QT_QPA_PLATFORM=xcb "$@"
