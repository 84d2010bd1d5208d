#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/screenshot.png, the picture in the README: the editor's main
# window on the sample save of run.sh's demo folder, in a Japanese locale,
# on a virtual screen of its own. Run it again when the window changes.
#
#   bash scripts/screenshot.sh [PNG]      (default: docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh imagemagick
out=${1:-docs/screenshot.png}
dir=build/screenshot
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" --target grimvault2-editor make-demo-folder >/dev/null

source tests/Own_screen.sh
work=$(mktemp -d)
editor=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null
  [ -n "${own_screen:-}" ] && kill "$own_screen" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_own_screen "$work"
"$dir/tools/make-demo-folder" "$work/demo"
# Its own data folder, so that no backup or recovery file of the user's is met.
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 XDG_DATA_HOME=$work/data \
  "$dir/app/grimvault2-editor" "$work/demo/SAMPLE.GRIMVAULT2" >"$work/editor.log" 2>&1 &
editor=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "ITEM BOX EDITOR" | head -1)
# The first filled slot selected, as a user sees the list at work.
xdotool windowfocus --sync "$window" key Tab Down
sleep 1
mkdir -p "$(dirname "$out")"
# No time or software chunks: the same window gives the same bytes.
import -window "$window" -strip -define png:exclude-chunks=date,time "$out"
echo "$out: $(identify -format '%wx%h' "$out")"
